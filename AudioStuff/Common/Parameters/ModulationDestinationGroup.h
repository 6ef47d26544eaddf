#pragma once

#include "AudioStuff/Common/Parameters/ModulationDestination.h"

#include <string>
#include <vector>

/** The modulation targets among which a destination-selector parameter chooses by index, in the
    order they were added. */
class ModulationDestinationGroup
{
public:
    virtual ~ModulationDestinationGroup() = default;

    /** Appends a destination with no buffer and no parameter bound, read as `label` (empty: as
        its name). */
    void add (std::string name, float amount, bool isLog, bool secondFlag, float rangeMin, float rangeMax, std::string label = {});

    /** Appends a destination whose modulation is added in the note domain. */
    void addLog (std::string name, float amount, float rangeMin, float rangeMax, std::string label = {});

    /** The destinations; the index is the value of the selecting parameter. */
    std::vector<ModulationDestination> destinations;
};
