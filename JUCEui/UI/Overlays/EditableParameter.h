#pragma once

#include "JUCEui/UI/Controls/ControlParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A control's parameter as the control editor changes it: the host-visible parameter (float, int
    or bool; not owned) and the record the control handed on. */
struct EditableParameter
{
    juce::RangedAudioParameter* hostParameter = nullptr;
    ControlParameter control;
};
