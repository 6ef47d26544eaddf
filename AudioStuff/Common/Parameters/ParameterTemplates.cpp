/*
 * Fills the equaliser and LFO templates. The constructor builds each member from a range, unit and
 * flags, then adds mapping curves, value names or a formatter to a copy where needed. The two
 * destination templates take their range and names from firstLfoDestinations and lfoDestinations,
 * so an empty group throws here. syncRate's range 0..17 matches the numSyncRates names that
 * rateToString formats, and phase is the only template with a ratio other than 1.
 */
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

#include "AudioStuff/Common/Parameters/FirstLFODestinations.h"
#include "AudioStuff/Common/Parameters/LFODestinations.h"
#include "AudioStuff/Common/Parameters/ParameterFlags.h"

#include <utility>

namespace
{
constexpr uint32_t noFlags = 0;
// The flag word shared by the index-style templates built here; the destination templates set
// their own flags.
constexpr uint32_t noRamp = flagBit (ParameterFlags::NoRamp);

// Takes the template by value and returns the changed copy, so it can wrap a braced temporary in
// the constructor's initialiser list.
ParameterTemplate withFormatter (ParameterTemplate t, std::string (*formatter) (int))
{
    t.stringFunction = formatter;
    return t;
}

ParameterTemplate withValueNames (ParameterTemplate t, std::vector<std::string> names)
{
    t.valueNames = std::move (names);
    return t;
}
} // namespace

// NOLINTBEGIN(readability-magic-numbers): each template's range is its row, named by the member
ParameterTemplates::ParameterTemplates()
    : gain (ParameterTemplate{-60.0f, 24.0f, ParameterUnit::Decibels, noFlags}.withCurves (squareRoot, invertSquareRoot))
    , crossoverFrequency (ParameterTemplate{50.0f, 18000.0f, ParameterUnit::Frequency, noFlags}.withCurves (ratioToFrequencies, frequenciesToRatio))
    , choiceOfThree (0.0f, 2.0f, ParameterUnit::Integer, noRamp)
    , firstLfoDestination (&firstLfoDestinations)
    , lfoDestination (&lfoDestinations)
    , syncMode (withValueNames ({0.0f, 1.0f, ParameterUnit::Integer, noRamp}, {"Beat", "Free"}))
    , freeRate (ParameterTemplate{0.025f, 10.0f, ParameterUnit::Rate, flagBit (ParameterFlags::DisplayInHz)}.withCurves (powThree, invertPowThree))
    , syncRate (withFormatter ({0.0f, 17.0f, ParameterUnit::Integer, noRamp}, rateToString))
    , phase (-180.0f, 180.0f, ParameterUnit::Degrees, noFlags, 1.0f / 360.0f)
    , offset (0.0f, 100.0f, ParameterUnit::Percent, noFlags)
    , lfoType (withValueNames ({0.0f, 5.0f, ParameterUnit::Integer, noRamp}, {"Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Random"}))
    , output (withValueNames ({0.0f, 2.0f, ParameterUnit::Integer, noRamp}, {"Output 1", "Output 2", "Output 3"}))
{
}
// NOLINTEND(readability-magic-numbers)

std::string ParameterTemplates::rateToString (int i)
{
    static const std::array<std::string, numSyncRates> names{
        "32bars", "16bars", "8bars", "4bars", "2bars", "1bar", "1/2", "3/8", "1/3", "5/16", "1/4", "3/16", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32"};
    // Indexes the table directly, so i must lie in 0..17: 6 gives "1/2" and 17 gives "1/32".
    return names[static_cast<std::size_t> (i)];
}
