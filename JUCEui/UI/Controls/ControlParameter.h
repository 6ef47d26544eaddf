#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"

#include <juce_core/juce_core.h>

/** What a right-click on a control hands to its delegate: the name the control is shown under and
    the kernel parameter it sets (null for a display-only entry). */
struct ControlParameter
{
    ControlParameter() = default;
    ControlParameter (juce::String controlName, Parameter* controlParameter)
        : name (std::move (controlName))
        , parameter (controlParameter)
    {
    }

    juce::String name;
    Parameter* parameter = nullptr;
};
