#pragma once

#include "AudioStuff/Common/Parameters/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Publishes a kernel's DSP parameters as host parameters. */
class HostParameterFactory
{
public:
    /** One host parameter per DSP parameter of `list`, in list order, with the parameter's name as
        identifier (version hint 1) and display name:
        - unit Integer: an int parameter over min..max and default truncated toward zero, shown by
          the parameter's string function (or its text of the value);
        - unit OnOff: a bool parameter, on when the default is not 0;
        - any other unit: a float parameter shown by the parameter's text of the value. With both
          curve functions its range maps through them, with normalised values rounded to
          multiples of 0.001; otherwise it is linear over min..max.
        The parameters keep pointers to `list`'s entries, which must outlive them. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout (const ParameterList& list);

    /** The normalised step of every mapped float parameter. */
    static constexpr float normalisedStep = 0.001f;

private:
    static std::unique_ptr<juce::RangedAudioParameter> createParameter (const Parameter& parameter);
};
