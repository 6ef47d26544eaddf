#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Audio with its sample rate: one mono or stereo signal read from or written to a file. */
struct AudioClip
{
    juce::AudioBuffer<float> samples;
    double sampleRate = defaultSampleRate;

    /** The rate of a clip made in code, such as the demo signal, in Hz. */
    static constexpr double defaultSampleRate = 48000.0;
};
