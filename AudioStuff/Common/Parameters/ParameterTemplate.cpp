/*
 * Builds parameter templates either from a modulation destination group, as an integer index over
 * its destinations, or from an explicit range, unit, flags and ratio.
 */
#include "AudioStuff/Common/Parameters/ParameterTemplate.h"

#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "AudioStuff/Common/Parameters/ParameterFlags.h"

#include <stdexcept>

// A group of 3 destinations gives the range 0..2, with min staying at its default 0.
ParameterTemplate::ParameterTemplate (ModulationDestinationGroup* group)
    : max (static_cast<float> (group->destinations.size()) - 1.0f)
    , unit (ParameterUnit::Integer)
    , flags (ParameterFlags::NoRamp | ParameterFlags::DestinationSelector)
    , destinationGroup (group)
{
    if (group->destinations.empty())
        throw std::out_of_range ("a destination group without destinations cannot make a template");

    // Index i is named by destination i's label, or by its name when that label is empty.
    for (const auto& destination : group->destinations)
        valueNames.push_back (destination.label.empty() ? destination.name : destination.label);
}

ParameterTemplate::ParameterTemplate (float minToUse, float maxToUse, ParameterUnit unitToUse, uint32_t flagsToUse, float ratioToUse)
    : min (minToUse)
    , max (maxToUse)
    , unit (unitToUse)
    , flags (flagsToUse)
    , ratio (ratioToUse)
{
}
