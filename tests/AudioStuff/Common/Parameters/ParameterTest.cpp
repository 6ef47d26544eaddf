/*
 * Tests Parameter in five areas: text formatting by unit, flags, value names, formatter and value
 * table; parsing text back to a whole number; mapping between a value table and its indices; UI
 * conversions; and how a template decides ramping and integer rounding. The table-driven suite
 * runs stringFromValue over each TextCase and names each instance by its label.
 */
#include "AudioStuff/Common/Parameters/Parameter.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Fixes index 0, name P and default 0, so that only unit, flags and range vary between cases.
Parameter makeParameter (ParameterUnit unit, const std::vector<ParameterFlags>& flags, float min, float max)
{
    return Parameter (0, "P", min, max, 0.0f, unit, flags, 1.0f);
}
} // namespace

//==============================================================================
struct TextCase
{
    // The label names the gtest instance, and expected is the exact text stringFromValue must
    // return for value.
    const char* label;
    ParameterUnit unit;
    std::vector<ParameterFlags> flags;
    float min;
    float max;
    float value;
    const char* expected;
};

/** Names the case in test output. */
inline void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParameterText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (ParameterText, FormatsByUnitAndFlags)
{
    const auto& c = GetParam();
    EXPECT_EQ (makeParameter (c.unit, c.flags, c.min, c.max).stringFromValue (c.value), c.expected);
}

// The cases pin down several rules. Generic values below one in magnitude drop the leading zero
// and keep two decimals. Milliseconds from 1000 up show as seconds, yet 999.6 shows as 1000ms. A
// rate shows as its period (4 Hz as 250ms, 0.5 Hz as 2.0s) unless DisplayInHz is set. A value that
// rounds to zero shows no minus sign. An unknown unit formats as generic.
INSTANTIATE_TEST_SUITE_P (
    Units, ParameterText,
    ::testing::Values (
        TextCase{"Generic", ParameterUnit::Generic, {}, 0.0f, 10.0f, 3.14f, "3.1"},
        TextCase{"GenericBelowOne", ParameterUnit::Generic, {}, -0.5f, 0.5f, 0.25f, ".25"},
        TextCase{"GenericBelowOneNegative", ParameterUnit::Generic, {}, -0.5f, 0.5f, -0.5f, "-.50"},
        TextCase{"Integer", ParameterUnit::Integer, {}, -12.0f, 12.0f, -3.4f, "-3"},
        TextCase{"OnOffOn", ParameterUnit::OnOff, {}, 0.0f, 1.0f, 0.6f, "On"},
        TextCase{"OnOffOff", ParameterUnit::OnOff, {}, 0.0f, 1.0f, 0.4f, "Off"},
        TextCase{"Percent", ParameterUnit::Percent, {}, 0.0f, 100.0f, 42.4f, "42%"},
        TextCase{"Seconds", ParameterUnit::Seconds, {}, 0.0f, 10.0f, 1.26f, "1.3s"},
        TextCase{"MillisecondsAsSeconds", ParameterUnit::Milliseconds, {}, 0.0f, 16000.0f, 1500.0f, "1.5s"},
        TextCase{"MillisecondsRoundUp", ParameterUnit::Milliseconds, {}, 0.0f, 16000.0f, 999.6f, "1000ms"},
        TextCase{"Milliseconds", ParameterUnit::Milliseconds, {}, 0.0f, 16000.0f, 20.2f, "20ms"},
        TextCase{"Degrees", ParameterUnit::Degrees, {}, -180.0f, 180.0f, -90.2f, "-90\u00B0"},
        TextCase{"RateInHz", ParameterUnit::Rate, {ParameterFlags::DisplayInHz}, 0.025f, 10.0f, 1.234f, "1.23Hz"},
        TextCase{"RateAsPeriod", ParameterUnit::Rate, {}, 0.0625f, 40.0f, 4.0f, "250ms"},
        TextCase{"RateAsLongPeriod", ParameterUnit::Rate, {}, 0.0625f, 40.0f, 0.5f, "2.0s"},
        TextCase{"FrequencyLow", ParameterUnit::Frequency, {}, 0.0f, 20000.0f, 9.87f, "9.9Hz"},
        TextCase{"FrequencyHigh", ParameterUnit::Frequency, {}, 0.0f, 20000.0f, 12.3f, "12Hz"},
        TextCase{"FrequencyNegative", ParameterUnit::Frequency, {}, -100.0f, 100.0f, -10.0f, "-10Hz"},
        TextCase{"Decibels", ParameterUnit::Decibels, {}, -60.0f, 24.0f, -6.0f, "-6dB"},
        TextCase{"DecibelsRoundingToZeroHaveNoSign", ParameterUnit::Decibels, {}, -24.0f, 24.0f, -0.012f, "0dB"},
        TextCase{"BelowOneRoundingToZeroHasNoSign", ParameterUnit::Generic, {}, -0.5f, 0.5f, -0.001f, ".00"},
        TextCase{"UnknownUnitAsGeneric", static_cast<ParameterUnit> (9), {}, 0.0f, 10.0f, 2.26f, "2.3"},
        TextCase{"FlagsWithoutTextEffect", ParameterUnit::Decibels, {ParameterFlags::NoRamp, ParameterFlags::LinearFrequency, ParameterFlags::DestinationSelector, ParameterFlags::PresetAsText, ParameterFlags::RawFeedback, ParameterFlags::ShowModulation}, -24.0f, 24.0f, 3.0f, "3dB"}),
    [] (const auto& info)
    { return std::string (info.param.label); });

TEST (ParameterText, PrefersNamesThenFormatterThenValueTable)
{
    ParameterTemplate withNames (0.0f, 2.0f, ParameterUnit::Integer, 0);
    withNames.valueNames = {"A", "B", "C"};
    withNames.stringFunction = ParameterTemplates::rateToString;
    EXPECT_EQ (Parameter (0, "P", withNames, 0.0f, 0).stringFromValue (1.4f), "B");
    EXPECT_THROW (Parameter (0, "P", withNames, 0.0f, 0).stringFromValue (3.0f), std::out_of_range);
    EXPECT_THROW (Parameter (0, "P", withNames, 0.0f, 0).stringFromValue (std::numeric_limits<float>::quiet_NaN()), std::out_of_range);

    EXPECT_EQ (Parameter (0, "P", ParameterTemplates().syncRate, 0.0f, 0).stringFromValue (4.0f), "2bars");

    ParameterTemplate withValues (0.0f, 2.0f, ParameterUnit::Decibels, 0);
    withValues.values = {2.0f, 0.375f, 12.5f};
    const Parameter table (0, "P", withValues, 0.0f, 0);
    EXPECT_EQ (table.stringFromValue (0.0f), "2");
    EXPECT_EQ (table.stringFromValue (1.0f), "0.375");
    EXPECT_EQ (table.stringFromValue (2.2f), "12.5");
}

// Searches the range for a whole number whose text matches exactly. "on" matches nothing and gives
// 0, as does the range 5.5 to 4, which holds no whole number; for −60.5 to 24 the search finds −6.
TEST (ParameterText, StringToIntValueFindsTheFirstWholeNumberWithThatText)
{
    const auto onOff = makeParameter (ParameterUnit::OnOff, {}, 0.0f, 1.0f);
    EXPECT_EQ (onOff.stringToIntValue ("Off"), 0.0f);
    EXPECT_EQ (onOff.stringToIntValue ("On"), 1.0f);
    EXPECT_EQ (onOff.stringToIntValue ("on"), 0.0f);

    EXPECT_EQ (Parameter (0, "P", ParameterTemplates().syncRate, 0.0f, 0).stringToIntValue ("1/4"), 10.0f);
    EXPECT_EQ (makeParameter (ParameterUnit::Decibels, {}, -60.5f, 24.0f).stringToIntValue ("-6dB"), -6.0f);
    EXPECT_EQ (makeParameter (ParameterUnit::Integer, {}, 5.5f, 4.0f).stringToIntValue ("5"), 0.0f);
}

//==============================================================================
class ParameterValueTable : public ::testing::Test
{
protected:
    // A table of three values at indices 0 to 2, so the UI side works in indices and the DSP side
    // in table values.
    ParameterValueTable()
    {
        ParameterTemplate t (0.0f, 2.0f, ParameterUnit::Generic, 0);
        t.values = {0.25f, 0.5f, 1.0f};
        parameter = std::make_unique<Parameter> (0, "Table", t, 0.0f, 0);
    }

    std::unique_ptr<Parameter> parameter;
};

TEST_F (ParameterValueTable, ValueToIndexFindsTheNearestEntry)
{
    // Picks the nearest entry: 0.3 is 0.05 from 0.25 and 0.2 from 0.5, so index 0; 0.4 is 0.1 from
    // 0.5, so index 1; anything past the end gives the last index.
    EXPECT_EQ (parameter->valueToIndex (0.3f, 0.0f), 0.0f);
    EXPECT_EQ (parameter->valueToIndex (0.4f, 0.0f), 1.0f);
    EXPECT_EQ (parameter->valueToIndex (7.0f, 0.0f), 2.0f);
    EXPECT_EQ (parameter->valueToIndex (0.375f, 0.0f), 0.0f); // ties go to the lower index
    EXPECT_EQ (parameter->valueToIndex (1.0f, 2.0f), 2.0f);   // the hint matches
    EXPECT_EQ (parameter->valueToIndex (-5.0f, 9.0f), 0.0f);  // a hint outside the table is ignored
    // A parameter without a values table maps every value to index 0.
    EXPECT_EQ (makeParameter (ParameterUnit::Generic, {}, 0.0f, 1.0f).valueToIndex (0.7f, 0.0f), 0.0f);

    float buffer[] = {0.5f, 0.5f, 0.9f, 0.2f};
    // Converts the buffer in place, and lastIndex is expected to equal the last frame's index, 0.
    parameter->valueToIndex (buffer, 4);
    EXPECT_EQ (std::vector<float> (buffer, buffer + 4), (std::vector<float>{1.0f, 1.0f, 2.0f, 0.0f}));
    EXPECT_EQ (parameter->lastIndex, 0.0f);
}

TEST_F (ParameterValueTable, IndexToValueRoundsAndClampsTheIndices)
{
    // Indices are rounded and clamped to the table: −1 and 0.4 give entry 0, while 1.6 rounds and
    // 9 clamps to entry 2.
    float buffer[] = {-1.0f, 0.4f, 1.6f, 9.0f};
    parameter->indexToValue (buffer, 4);
    EXPECT_EQ (std::vector<float> (buffer, buffer + 4), (std::vector<float>{0.25f, 0.25f, 1.0f, 1.0f}));
}

TEST_F (ParameterValueTable, UIValueIsTheIndexOfTheDSPValue)
{
    parameter->setValue (0.5f, 0);
    EXPECT_EQ (parameter->getDSPValue(), 0.5f);
    EXPECT_EQ (parameter->getUIValue(), 1.0f);
    EXPECT_EQ (parameter->convertValueForUI (0.9f), 2.0f);
}

TEST (ParameterConversion, ConvertValueForUIDividesByTheRatioAndClamps)
{
    // percentAsFraction shows a 0 to 1 fraction as 0 to 100: 0.5 gives 50, results clamp to
    // 0..100, and NaN is expected to come out as 100.
    const Parameter fraction (0, "P", ParameterTemplates().percentAsFraction, 0.0f, 0);
    EXPECT_FLOAT_EQ (fraction.convertValueForUI (0.5f), 50.0f);
    EXPECT_EQ (fraction.convertValueForUI (2.0f), 100.0f);
    EXPECT_EQ (fraction.convertValueForUI (-1.0f), 0.0f);
    EXPECT_EQ (fraction.convertValueForUI (std::numeric_limits<float>::quiet_NaN()), 100.0f);
}

TEST (ParameterConstruction, TemplatesDecideRampingAndIntegerRounding)
{
    const ParameterTemplates templates;
    // The integer template both ramps and rounds: setValue returns the rounded target 3, while
    // getDSPValue keeps the goal 2.5.
    Parameter ramped (0, "P", templates.integerPlusMinus12, 0.0f, 0);
    EXPECT_NE (ramped.value.ramper, nullptr);
    EXPECT_TRUE (ramped.value.isInteger);
    EXPECT_EQ (ramped.setValue (2.5f, 10), 3.0f);
    EXPECT_EQ (ramped.getDSPValue(), 2.5f);

    Parameter immediate (0, "P", templates.output, 0.0f, 0);
    bool changed = false;
    EXPECT_EQ (immediate.value.ramper, nullptr);
    EXPECT_EQ (immediate.checkoutValue (16, &changed), nullptr);
    EXPECT_FALSE (changed);

    // A values table turns integer rounding off even for an integer template, whereas NoRamp
    // leaves it on.
    auto tableTemplate = templates.integerPlusMinus2;
    tableTemplate.values = {1.0f, 2.0f};
    EXPECT_FALSE (Parameter (0, "P", tableTemplate, 0.0f, 0).value.isInteger);
    EXPECT_TRUE (Parameter (0, "P", 0.0f, 5.0f, 0.0f, ParameterUnit::Integer, {ParameterFlags::NoRamp}, 1.0f).value.isInteger);
    EXPECT_THROW (Parameter (0, "P", templates.percent, 0.0f, 1ul << 40), std::out_of_range);
}
