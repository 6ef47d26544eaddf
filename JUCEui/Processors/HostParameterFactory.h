#pragma once

#include "AudioStuff/Common/Parameters/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Publishes a kernel's DSP parameters as host parameters. */
class HostParameterFactory
{
public:
    /** One host parameter per DSP parameter of `list`, in list order, with the parameter's name as
        identifier (version hint 1) and its readable name as the name hosts show:
        - unit Integer: a discrete int parameter over min..max and default truncated toward zero,
          shown by the parameter's text of the value (its value names first) and read back from
          those texts in any letter case or from a number;
        - unit OnOff: a bool parameter, on when the default is not 0;
        - any other unit: a continuous float parameter shown by the parameter's text of the value,
          mapped through its curves (linear without them) by ExactParameterMapping.
        The parameters keep pointers to `list`'s entries, which must outlive them. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout (const ParameterList& list);

private:
    static std::unique_ptr<juce::RangedAudioParameter> createParameter (const Parameter& parameter);
};
