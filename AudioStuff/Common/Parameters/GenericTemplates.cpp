/*
 * Builds the shared parameter shapes (a range, a display unit and flags, some with a pair of
 * mapping curves) and defines those curves. Each curve works in place on a whole buffer through
 * the vector routines of SignalProcessing. A forward curve clamps a position to 0..1 and shapes it
 * into the range; its inverse clamps a value to min..max and brings it back to 0..1. Clamping
 * first keeps the square root, the fractional power and the logarithm away from inputs outside
 * their domains.
 */
#include "AudioStuff/Common/Parameters/GenericTemplates.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "AudioStuff/Common/Parameters/ParameterFlags.h"

// SignalProcessing::pow takes one exponent per element, so the cubic curves read their exponents
// from these arrays, one for each of up to maxBlockFrames values.
const Buffer<float> GenericTemplates::three (maxBlockFrames, 3.0f);
const Buffer<float> GenericTemplates::invertThree (maxBlockFrames, 0.33333334f);

namespace
{
constexpr uint32_t noFlags = 0;
// This bit is the only difference between onOff and the Immediate templates and their smoothed
// twins.
constexpr uint32_t noRamp = flagBit (ParameterFlags::NoRamp);

} // namespace

// NOLINTBEGIN(readability-magic-numbers): each template's range is its row, named by the member
GenericTemplates::GenericTemplates()
    : onOffSmooth (0.0f, 1.0f, ParameterUnit::OnOff, noFlags)
    , onOff (0.0f, 1.0f, ParameterUnit::OnOff, noRamp)
    , zeroToOne (0.0f, 1.0f, ParameterUnit::Generic, noFlags)
    , zeroToOneImmediate (0.0f, 1.0f, ParameterUnit::Generic, noRamp)
    , minusOneToOne (-1.0f, 1.0f, ParameterUnit::Generic, noFlags)
    , minusOneToOneImmediate (-1.0f, 1.0f, ParameterUnit::Generic, noRamp)
    , percent (0.0f, 100.0f, ParameterUnit::Percent, noFlags)
    , percentImmediate (0.0f, 100.0f, ParameterUnit::Percent, noRamp)
    , bipolarPercent (-100.0f, 100.0f, ParameterUnit::Percent, noFlags)
    , percentAsFraction (0.0f, 100.0f, ParameterUnit::Percent, noFlags, 0.01f)
    , bipolarPercentAsFraction (-100.0f, 100.0f, ParameterUnit::Percent, noFlags, 0.01f)
    , bipolarPercentImmediate (-100.0f, 100.0f, ParameterUnit::Percent, noRamp)
    , minusHalfToHalf (-0.5f, 0.5f, ParameterUnit::Generic, noFlags)
    , integerPlusMinus2 (-2.0f, 2.0f, ParameterUnit::Integer, noFlags)
    , integerPlusMinus12 (-12.0f, 12.0f, ParameterUnit::Integer, noFlags)
    , bipolarPercent50 (-50.0f, 50.0f, ParameterUnit::Percent, noFlags)
    , fractionLimited (0.01f, 0.99f, ParameterUnit::Generic, noFlags)
    , degrees (-180.0f, 180.0f, ParameterUnit::Degrees, noFlags)
    , frequencyLinear (ParameterTemplate{20.0f, 20000.0f, ParameterUnit::Frequency, flagBit (ParameterFlags::LinearFrequency)}.withCurves (powThree, invertPowThree))
    , decibels24 (-24.0f, 24.0f, ParameterUnit::Decibels, flagBit (ParameterFlags::RawFeedback))
    , rate (ParameterTemplate{0.0625f, 40.0f, ParameterUnit::Rate, noFlags}.withCurves (powThree, invertPowThree))
    , frequency (ParameterTemplate{20.0f, 20000.0f, ParameterUnit::Frequency, flagBit (ParameterFlags::RawFeedback)}.withCurves (ratioToFrequencies, frequenciesToRatio))
    , time (ParameterTemplate{0.0f, 16000.0f, ParameterUnit::Milliseconds, noFlags}.withCurves (powThree, invertPowThree))
{
}
// NOLINTEND(readability-magic-numbers)

//==============================================================================
void GenericTemplates::squareRoot (float min, float max, float* buffer, unsigned long count)
{
    // Example with min 0 and max 100: position 0.25 has root 0.5 and gives 50.
    SignalProcessing::clip (buffer, 0.0f, 1.0f, buffer, count);
    SignalProcessing::squareRoot (buffer, buffer, count);
    SignalProcessing::mul_s_add_s (buffer, max - min, min, buffer, count);
}

void GenericTemplates::invertSquareRoot (float min, float max, float* buffer, unsigned long count)
{
    SignalProcessing::clip (buffer, min, max, buffer, count);
    SignalProcessing::add_s (buffer, -min, buffer, count);
    SignalProcessing::div_s (buffer, max - min, buffer, count);
    // Squaring undoes the root: 50 in 0..100 gives 0.5, then 0.25.
    SignalProcessing::powTwo (buffer, count);
}

void GenericTemplates::powThree (float min, float max, float* buffer, unsigned long count)
{
    SignalProcessing::clip (buffer, 0.0f, 1.0f, buffer, count);
    // Example for rate (0.0625..40): position 0.5 cubes to 0.125 and gives 0.125 * 39.9375 +
    // 0.0625 = 5.0546875.
    SignalProcessing::pow (buffer, three.getData(), buffer, count);
    SignalProcessing::mul_s_add_s (buffer, max - min, min, buffer, count);
}

void GenericTemplates::invertPowThree (float min, float max, float* buffer, unsigned long count)
{
    SignalProcessing::clip (buffer, min, max, buffer, count);
    SignalProcessing::add_s (buffer, -min, buffer, count);
    SignalProcessing::div_s (buffer, max - min, buffer, count);
    // The exponent is the float nearest one third, not one third itself, so a trip through
    // powThree and back need not give the same bits.
    SignalProcessing::pow (buffer, invertThree.getData(), buffer, count);
}

void GenericTemplates::ratioToFrequencies (float min, float max, float* buffer, unsigned long count)
{
    // The ends of the range become note numbers so that the interpolation is linear in pitch. For
    // 20..20000 Hz they are about 15.49 and 135.07, and position 0.5 lands near note 75.28, about
    // 632 Hz, the geometric mean of the ends.
    const auto lowNote = NoteDomain::noteFromFrequency (min);
    const auto highNote = NoteDomain::noteFromFrequency (max);
    SignalProcessing::clip (buffer, 0.0f, 1.0f, buffer, count);
    SignalProcessing::mul_s_add_s (buffer, highNote - lowNote, lowNote, buffer, count);
    NoteDomain::toFrequencies (buffer, count);
}

void GenericTemplates::frequenciesToRatio (float min, float max, float* buffer, unsigned long count)
{
    const auto lowNote = NoteDomain::noteFromFrequency (min);
    const auto highNote = NoteDomain::noteFromFrequency (max);
    // Clamping to min..max before taking notes keeps the logarithm's input positive as long as min
    // is.
    SignalProcessing::clip (buffer, min, max, buffer, count);
    NoteDomain::toNotes (buffer, count);
    SignalProcessing::add_s (buffer, -lowNote, buffer, count);
    SignalProcessing::div_s (buffer, highNote - lowNote, buffer, count);
}
