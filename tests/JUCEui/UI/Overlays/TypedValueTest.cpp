#include "JUCEui/UI/Overlays/TypedValue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

struct TypedCase
{
    const char* text;
    const char* unit;
    std::optional<float> expected;
};

class TypedNumbers : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P (TypedNumbers, ReadWhatPeopleType)
{
    const auto& typed = GetParam();
    const auto value = TypedValue::parseNumber (juce::CharPointer_UTF8 (typed.text), juce::CharPointer_UTF8 (typed.unit));
    ASSERT_EQ (value.has_value(), typed.expected.has_value()) << typed.text;
    if (value.has_value())
    {
        EXPECT_FLOAT_EQ (*value, *typed.expected) << typed.text;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Texts, TypedNumbers,
    ::testing::Values (TypedCase{"250", "Hz", 250.0f}, TypedCase{"1k", "Hz", 1000.0f}, TypedCase{"1.2 kHz", "Hz", 1200.0f}, TypedCase{"250hz", "Hz", 250.0f},
                       TypedCase{" 2.5K hz ", "Hz", 2500.0f}, TypedCase{"-3 dB", "dB", -3.0f}, TypedCase{"-3db", "dB", -3.0f}, TypedCase{".5", "", 0.5f},
                       TypedCase{"50 %", "%", 50.0f}, TypedCase{"-90\xc2\xb0", "\xc2\xb0", -90.0f}, TypedCase{"45 deg", "\xc2\xb0", 45.0f},
                       TypedCase{"1e3", "Hz", 1000.0f},
                       // A comma is the decimal mark of a text without a point.
                       TypedCase{"1,5 kHz", "Hz", 1500.0f}, TypedCase{"-3,5 dB", "dB", -3.5f}, TypedCase{",5", "", 0.5f},
                       TypedCase{"1,5,0", "Hz", std::nullopt}, TypedCase{"1.5,0", "Hz", std::nullopt}, TypedCase{"1,000.5", "Hz", std::nullopt},
                       // Refused: not a number, a wrong unit, trailing rubbish, not finite.
                       TypedCase{"abc", "Hz", std::nullopt}, TypedCase{"", "Hz", std::nullopt}, TypedCase{"-", "dB", std::nullopt},
                       TypedCase{"3 dB", "Hz", std::nullopt}, TypedCase{"1.2.3", "Hz", std::nullopt}, TypedCase{"12abc", "Hz", std::nullopt},
                       TypedCase{"inf", "", std::nullopt}, TypedCase{"nan", "", std::nullopt}, TypedCase{"1e39", "", std::nullopt}));

/** Switches the process to `name`, as a GTK host does at start, for one test; false when the
    system lacks that locale. */
struct ScopedLocale
{
    explicit ScopedLocale (const char* name)
        : previous (std::setlocale (LC_ALL, nullptr))
        , isSet (std::setlocale (LC_ALL, name) != nullptr) // NOLINT(concurrency-mt-unsafe)
    {
    }
    ~ScopedLocale() { std::setlocale (LC_ALL, previous.c_str()); } // NOLINT(concurrency-mt-unsafe)
    ScopedLocale (const ScopedLocale&) = delete;
    ScopedLocale& operator= (const ScopedLocale&) = delete;

    std::string previous;
    bool isSet;
};

// What the field shows reads back as the very same float, always with a point, whatever the
// process locale; under a Turkish locale choice names still match in any letter case.
TEST (TypedValue, ShownNumbersReadBackExactlyInEveryLocale)
{
    for (const auto* locale : {"C", "de_DE.UTF-8", "tr_TR.UTF-8"})
    {
        const ScopedLocale scoped (locale);
        if (! scoped.isSet)
            continue;
        SCOPED_TRACE (locale);
        for (const auto value : {1176.46f, -3.5f, 250.0f, 0.025f, 19999.99f, 1e-4f, -90.0f, 0.1f, 1.0f / 3.0f})
        {
            const auto text = TypedValue::formatNumber (value);
            EXPECT_FALSE (text.containsChar (',')) << text;
            const auto back = TypedValue::parseNumber (text, "Hz");
            ASSERT_TRUE (back.has_value()) << text;
            EXPECT_EQ (std::memcmp (&*back, &value, sizeof (float)), 0) << text;
        }
        EXPECT_EQ (TypedValue::formatNumber (1176.46f), "1176.46");
        EXPECT_EQ (TypedValue::parseNumber ("1,5 kHz", "Hz"), 1500.0f);
        EXPECT_EQ (TypedValue::parseChoice ("SINE", juce::StringArray{"Square", "Sine"}), 1);
        EXPECT_EQ (TypedValue::parseChoice ("sawup", juce::StringArray{"Sine", "Saw Up"}), 1);
    }
}

// Numbers count the items from 1, as people do and as the controls number them.
TEST (TypedValue, ChoicesByNameOrNumber)
{
    const juce::StringArray rates{"1/16", "1/8", "1/4", "1"};
    EXPECT_EQ (TypedValue::parseChoice ("1/4", rates), 2);
    EXPECT_EQ (TypedValue::parseChoice (" 1/8 ", rates), 1);
    EXPECT_EQ (TypedValue::parseChoice ("1", rates), 3) << "a name wins over a number";
    EXPECT_EQ (TypedValue::parseChoice ("2", rates), 1);
    EXPECT_EQ (TypedValue::parseChoice ("4", rates), 3);
    EXPECT_EQ (TypedValue::parseChoice ("free", juce::StringArray{"BEAT", "FREE"}), 1) << "names ignore case";
    EXPECT_EQ (TypedValue::parseChoice ("low gain", juce::StringArray{"None", "Low Gain"}), 1);
    for (const auto* refused : {"0", "5", "-1", "abc", "", "1.5", "99999999999999999999"})
        EXPECT_FALSE (TypedValue::parseChoice (refused, rates).has_value()) << refused;

    // The host's names first, then the control's short forms; spaces do not count.
    const juce::StringArray shapes{"Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Random"};
    const juce::StringArray symbols{"sin", "tri", "saw", "isaw", "sqr", "rand"};
    EXPECT_EQ (TypedValue::parseChoice ("saw down", shapes, symbols), 3);
    EXPECT_EQ (TypedValue::parseChoice ("ISAW", shapes, symbols), 3);
    EXPECT_EQ (TypedValue::parseChoice ("6", shapes, symbols), 5);
    EXPECT_EQ (TypedValue::parseChoice ("2 bars", juce::StringArray{"4bars", "2bars"}), 1);
    EXPECT_FALSE (TypedValue::parseChoice ("saw sideways", shapes, symbols).has_value());
}
