/*
 * Feeds JsonInput::check a table of texts and compares the error it returns with the expected one,
 * which is empty for texts it lets through. The cases pin down the limit of 64 nested brackets.
 * They show that brackets inside quoted strings are not counted and that text after the first
 * complete object is refused. Texts that are not JSON at all are left for the parser to reject.
 */
#include "JUCEui/Input/JsonInput.h"

#include <gtest/gtest.h>

namespace
{
struct JsonCase
{
    const char* name;
    juce::String text;
    const char* error; ///< empty when accepted
};

void PrintTo (const JsonCase& c, std::ostream* os)
{
    *os << c.name;
}

class JsonInputCheck : public ::testing::TestWithParam<JsonCase>
{
};

juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}
} // namespace

// Refused texts would overflow the stack of JUCE's parser, or pass as their first object alone.
TEST_P (JsonInputCheck, RefusesDeepNestingAndTextAfterTheObject)
{
    // The whole error string is compared, so its wording is part of what is tested.
    EXPECT_EQ (JsonInput::check (GetParam().text), juce::String (GetParam().error));
}

// In BracketsInStringsDoNotCount the 63 real arrays sit inside the outer object, reaching exactly
// 64 levels. Any bracket counted from the strings, including those after an escaped quote or
// inside single quotes, would push it over.
INSTANTIATE_TEST_SUITE_P (
    Texts, JsonInputCheck,
    ::testing::Values (
        JsonCase{"Object", R"({"events": [{"frame": 0, "id": "EQGainLow", "value": 1}]})"
                           "\n",
                 ""},
        JsonCase{"NestedToTheLimit", repeated ("[", 64) + repeated ("]", 64), ""},
        JsonCase{"NestedPastTheLimit", repeated ("[", 65) + repeated ("]", 65), "nests deeper than 64 levels"},
        JsonCase{"DeepEnoughToOverflowTheStack", "{\"a\": " + repeated ("[", 1000000), "nests deeper than 64 levels"},
        JsonCase{"BracketsInStringsDoNotCount", R"({"a": "[[[[", "b": '{{{{', "c": "\"]]]]", "d": )" + repeated ("[", 63) + repeated ("]", 63) + "}", ""},
        JsonCase{"SecondObject", R"({"events": []} {"events": []})", "has text after its JSON object"},
        JsonCase{"StrayText", R"({"events": []} x)", "has text after its JSON object"},
        JsonCase{"NotJsonIsLeftToTheParser", "events", ""},
        JsonCase{"UnterminatedStringIsLeftToTheParser", R"({"a": "[[[)", ""}),
    [] (const auto& info)
    { return std::string (info.param.name); });
