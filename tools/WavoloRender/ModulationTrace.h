#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** What the modulation did during a render, sampled at the start of every host block: the two
    crossover frequencies as modulated and the outputs of both LFOs. */
struct ModulationTrace
{
    struct Point
    {
        /** First frame of the host block. */
        juce::int64 frame = 0;

        /** Low and high crossover frequencies in Hz, after modulation. */
        float lowCrossoverHz = 0.0f, highCrossoverHz = 0.0f;

        /** LFO A and LFO B outputs (channel 0), scaled by their amounts: -1..1. */
        float lfoA = 0.0f, lfoB = 0.0f;
    };

    std::vector<Point> points;

    /** Captions of the two LFO lanes, for example "LFO A -> LowFreq". */
    juce::String lfoACaption = "LFO A", lfoBCaption = "LFO B";
};
