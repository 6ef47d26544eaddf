#pragma once

#include "AudioStuff/Common/Parameters/ParameterRamper.h"

#include <atomic>
#include <memory>

/** The current value of a parameter: a ramper for a smoothed parameter, or a plain value for one
    that changes at once (flag NoRamp). The plain value is a single atomic word, so any thread may
    write it while the audio thread reads it. */
class ParameterValue
{
public:
    /** Creates a ramped or a plain value, settled at 0. */
    ParameterValue (bool hasRamper, bool isInteger);

    /** The ramper, or null when the parameter does not ramp. */
    std::unique_ptr<ParameterRamper> ramper;

    /** The plain value (unused with a ramper, whose goal is the value). */
    std::atomic<float> value{0.0f};

    /** Ramps end on whole numbers. */
    bool isInteger;
};
