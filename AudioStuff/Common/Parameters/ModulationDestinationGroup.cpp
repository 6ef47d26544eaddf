/*
 * Appends modulation destinations to a group in call order, so the order of the add calls fixes
 * each destination's index.
 */
#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"

#include <utility>

void ModulationDestinationGroup::add (std::string name, float amount, bool isLog, bool secondFlag, float rangeMin, float rangeMax, std::string label)
{
    ModulationDestination destination;
    destination.name = std::move (name);
    destination.label = std::move (label);
    destination.amount = amount;
    destination.isLog = isLog;
    destination.secondFlag = secondFlag;
    destination.rangeMin = rangeMin;
    destination.rangeMax = rangeMax;
    destinations.push_back (std::move (destination));
}

void ModulationDestinationGroup::addLog (std::string name, float amount, float rangeMin, float rangeMax, std::string label)
{
    // Same as add, with the note-domain flag set and the second flag cleared.
    add (std::move (name), amount, true, false, rangeMin, rangeMax, std::move (label));
}
