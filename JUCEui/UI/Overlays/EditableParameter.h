#pragma once

#include "JUCEui/UI/Controls/ControlParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A control's parameter as the control editor changes it: the host-visible parameter (float, int
    or bool; not owned), the record the control handed on, and the names the control shows for the
    parameter's whole values, from its range's start in on-screen order (empty: the host
    parameter's own texts). */
struct EditableParameter
{
    juce::RangedAudioParameter* hostParameter = nullptr;
    ControlParameter control;
    juce::StringArray itemNames;
};
