#pragma once

/** Up to four second-order sections, one per buffer, handed to other work to run in its steps: from
    frame `first` up to the end of that work's call, each buffer is filtered in place with its own
    coefficients and memories, exactly as SignalProcessing::biquad filters it. A latency-bound
    recurrence costs little next to another one (the crossover cascade's), so the two run in the
    same loop. Plain data: the kernels of every instruction set read it. */
struct BiquadSideChain
{
    static constexpr int lanes = 4;

    /** A second-order section's coefficients: b0, b1, b2, a1, a2. */
    static constexpr int coefficientCount = 5;

    /** The sections in use: lanes 0 to count - 1. */
    int count = 0;

    /** The first frame still to filter. */
    unsigned long first = 0;

    float* buffers[lanes] = {};
    /** b0, b1, b2, a1, a2 of each section: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2. */
    float coefficients[lanes][coefficientCount] = {};
    /** x[-2] then x[-1] of each section, updated when the frames have run. */
    float* inputHistory[lanes] = {};
    /** y[-2] then y[-1] of each section, updated when the frames have run. */
    float* outputHistory[lanes] = {};
};
