/*
 * Checks the generic curve functions, which map between a min..max range and a 0..1 position in
 * place over an array, on single values and on a whole buffer round trip. Also checks the
 * sync-rate names and lengths, and the destination-group templates: their range, labels and stored
 * names, and the exception for an empty group.
 */
#include "AudioStuff/Common/Parameters/GenericTemplates.h"
#include "AudioStuff/Common/Parameters/FirstLFODestinations.h"
#include "AudioStuff/Common/Parameters/LFODestinations.h"
#include "AudioStuff/Common/Parameters/Parameter.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <stdexcept>
#include <string>

// One curve call: the range, the input value, and the expected output within a small tolerance.
struct CurveCase
{
    const char* label;
    CurveFunction curve;
    float min;
    float max;
    float input;
    float expected;
};

/** Names the case in test output. */
inline void PrintTo (const CurveCase& c, std::ostream* os)
{
    *os << c.label;
}

class Curves : public ::testing::TestWithParam<CurveCase>
{
};

// Three copies of the input are run in one call, and each output must come within 1e-4 relative
// plus 1e-5 absolute of the expected value.
TEST_P (Curves, MapBetweenRangeAndPosition)
{
    const auto& c = GetParam();
    float values[] = {c.input, c.input, c.input};
    c.curve (c.min, c.max, values, 3);
    for (auto v : values)
        EXPECT_NEAR (v, c.expected, std::abs (c.expected) * 1.0e-4f + 1.0e-5f);
}

// Worked values: PowThree 0.5 gives 100 * 0.5^3 = 12.5. SquareRoot 0.25 gives -60 + 84 * 0.5 =
// -18. RatioToFrequencies 0.5 gives sqrt(50 * 18000) = 948.683. Inputs outside the range come back
// clamped to its ends.
INSTANTIATE_TEST_SUITE_P (
    GenericTemplates, Curves,
    ::testing::Values (
        CurveCase{"PowThree", GenericTemplates::powThree, 0.0f, 100.0f, 0.5f, 12.5f},
        CurveCase{"PowThreeClamps", GenericTemplates::powThree, 0.0f, 100.0f, -0.5f, 0.0f},
        CurveCase{"InvertPowThree", GenericTemplates::invertPowThree, 0.0f, 100.0f, 12.5f, 0.5f},
        CurveCase{"SquareRoot", GenericTemplates::squareRoot, -60.0f, 24.0f, 0.25f, -18.0f},
        CurveCase{"SquareRootClamps", GenericTemplates::squareRoot, -60.0f, 24.0f, 1.7f, 24.0f},
        CurveCase{"InvertSquareRoot", GenericTemplates::invertSquareRoot, -60.0f, 24.0f, -18.0f, 0.25f},
        CurveCase{"InvertSquareRootZeroDecibels", GenericTemplates::invertSquareRoot, -60.0f, 24.0f, 0.0f, (60.0f / 84.0f) * (60.0f / 84.0f)},
        CurveCase{"RatioToFrequenciesBottom", GenericTemplates::ratioToFrequencies, 50.0f, 18000.0f, 0.0f, 50.0f},
        CurveCase{"RatioToFrequenciesTop", GenericTemplates::ratioToFrequencies, 50.0f, 18000.0f, 1.0f, 18000.0f},
        CurveCase{"RatioToFrequenciesMiddle", GenericTemplates::ratioToFrequencies, 50.0f, 18000.0f, 0.5f, 948.683f},
        CurveCase{"FrequenciesToRatioBottom", GenericTemplates::frequenciesToRatio, 50.0f, 18000.0f, 50.0f, 0.0f},
        CurveCase{"FrequenciesToRatioTop", GenericTemplates::frequenciesToRatio, 50.0f, 18000.0f, 18000.0f, 1.0f},
        CurveCase{"FrequenciesToRatioMiddle", GenericTemplates::frequenciesToRatio, 50.0f, 18000.0f, 948.683f, 0.5f},
        CurveCase{"FrequenciesToRatioClamps", GenericTemplates::frequenciesToRatio, 50.0f, 18000.0f, 10.0f, 0.0f}),
    [] (const auto& info)
    { return std::string (info.param.label); });

TEST (Curves, RoundTripAWholeBuffer)
{
    // Fills the buffer's whole capacity with positions 0..1 and checks that powThree followed by
    // invertPowThree returns them within 1e-4, sampling every 97th element.
    Buffer<float> values;
    for (std::size_t i = 0; i < values.getCapacity(); ++i)
        values[i] = static_cast<float> (i) / static_cast<float> (values.getCapacity() - 1);

    GenericTemplates::powThree (0.025f, 10.0f, values.getData(), values.getCapacity());
    GenericTemplates::invertPowThree (0.025f, 10.0f, values.getData(), values.getCapacity());
    for (std::size_t i = 0; i < values.getCapacity(); i += 97)
        EXPECT_NEAR (values[i], static_cast<float> (i) / static_cast<float> (values.getCapacity() - 1), 1.0e-4f);
}

TEST (ParameterTemplates, RateNamesFollowTheSyncRateList)
{
    EXPECT_EQ (ParameterTemplates::rateToString (0), "32bars");
    EXPECT_EQ (ParameterTemplates::rateToString (5), "1bar");
    EXPECT_EQ (ParameterTemplates::rateToString (10), "1/4");
    EXPECT_EQ (ParameterTemplates::rateToString (17), "1/32");
    EXPECT_EQ (ParameterTemplates::syncRateLengths[10], 0.25);
    // syncRateLengths is compared with exact equality, so the table must hold these literals as
    // written.
    EXPECT_EQ (ParameterTemplates::syncRateLengths[8], 0.333333);
}

TEST (ParameterTemplates, DestinationGroupsMakeNamedChoices)
{
    const ParameterTemplates templates;
    const auto& t = templates.lfoDestination;
    EXPECT_EQ (t.min, 0.0f);
    EXPECT_EQ (t.max, 5.0f);
    EXPECT_EQ (t.unit, ParameterUnit::Integer);
    EXPECT_EQ (t.flags, 0xAu);
    EXPECT_EQ (t.destinationGroup, &lfoDestinations);

    // The selector shows a destination's label, while lfoDestinations keeps its stored name. For
    // index 5 these are "Low Gain" and "LowGain".
    const Parameter selector (0, "Destination", t, 0.0f, 0);
    EXPECT_EQ (selector.stringFromValue (0.0f), "None");
    EXPECT_EQ (selector.stringFromValue (5.0f), "Low Gain") << "shown by label; presets store the name";
    EXPECT_EQ (lfoDestinations.destinations[5].name, "LowGain");
    EXPECT_EQ (Parameter (0, "Destination", templates.firstLfoDestination, 0.0f, 0).stringFromValue (6.0f), "LFO B Rate");
    EXPECT_EQ (firstLfoDestinations.destinations[6].name, "Lfo2FreeRate");

    // Building a template from a group with no destinations must throw std::out_of_range.
    ModulationDestinationGroup empty;
    EXPECT_THROW (ParameterTemplate{&empty}, std::out_of_range);
}
