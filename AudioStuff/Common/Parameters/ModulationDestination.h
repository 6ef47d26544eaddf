#pragma once

#include <string>

class Parameter;

/** One modulation target: a modulation source's output times `amount` is added to the values in
    `buffer` (in the note domain when `isLog`). */
struct ModulationDestination
{
    /** Destination name; bound to the kernel parameter of the same name, and stored in presets. */
    std::string name;

    /** The name people read in hosts and menus ("LFO B Rate"); empty when the name serves. */
    std::string label;

    /** Depth by which a source's output is multiplied before it is added. */
    float amount = 0.0f;

    /** The modulation is added in the note domain rather than to the values themselves. */
    bool isLog = false;

    /** Second flag given to ModulationDestinationGroup::add; stored for kernels that use it. */
    bool secondFlag = false;

    /** Per-frame working buffer of the destination, bound by the kernel that owns the group; not owned. */
    float* buffer = nullptr;

    /** Range given to add; 0 and 1 for every destination of this system. */
    float rangeMin = 0.0f;
    float rangeMax = 1.0f;

    /** The parameter of the same name, bound by DSPKernel::allocParameters; not owned, may be null. */
    Parameter* parameter = nullptr;
};
