#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Counts what a host sees of one parameter: value changes (and those outside any gesture), and
    gesture begins and ends. */
struct HostObserver : juce::AudioProcessorParameter::Listener
{
    explicit HostObserver (juce::AudioProcessorParameter& observed)
        : parameter (observed)
    {
        parameter.addListener (this);
    }
    ~HostObserver() override { parameter.removeListener (this); }

    HostObserver (const HostObserver&) = delete;
    HostObserver& operator= (const HostObserver&) = delete;

    void parameterValueChanged (int, float) override
    {
        ++changes;
        if (begins == ends)
            ++changesOutsideGestures;
    }

    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int changes = 0, changesOutsideGestures = 0, begins = 0, ends = 0;
};
