#include "JUCEui/UI/Overlays/TypedValue.h"

#include <gtest/gtest.h>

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
                       // Refused: not a number, a wrong unit, trailing rubbish, not finite.
                       TypedCase{"abc", "Hz", std::nullopt}, TypedCase{"", "Hz", std::nullopt}, TypedCase{"-", "dB", std::nullopt},
                       TypedCase{"3 dB", "Hz", std::nullopt}, TypedCase{"1.2.3", "Hz", std::nullopt}, TypedCase{"12abc", "Hz", std::nullopt},
                       TypedCase{"inf", "", std::nullopt}, TypedCase{"nan", "", std::nullopt}, TypedCase{"1e39", "", std::nullopt}));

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
}
