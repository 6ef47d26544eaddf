#pragma once

/** The sixteen crossover sections of one channel laid out as sixteen lanes, four groups of four:
    lane 4 g + 0 is stage g of the low band's low-pass, 4 g + 1 stage g of the mid band's
    high-pass, 4 g + 2 stage g of the high band's high-pass and 4 g + 3 stage g of the mid band's
    low-pass (which follows the mid high-pass). Stage g of every cascade then feeds the same lane
    of the next group, so the cascades advance by whole groups; only the mid band's fourth
    high-pass stage (lane 13) feeds back into group 0 (lane 3). The band outputs are lanes 12
    (low), 15 (mid) and 14 (high).

    Plain data shared by the scalar-compiled dispatcher and the per-instruction-set kernels. */
#include "AudioStuff/Common/BlockLimits.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadSideChain.h"

namespace CrossoverLanes
{
/** Lanes per channel. */
constexpr int count = 16;

/** The steps the pipeline needs beyond a call's frames (at most maxBlockFrames) to drain. */
constexpr unsigned long drainSteps = 14;

/** The floats of a channel's staging area: lanes 12 to 15 of every step of a call. */
constexpr unsigned long stagingSize = (maxBlockFrames + drainSteps) * 4;

/** Biquad coefficients of every lane, y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2. */
struct alignas (64) Coefficients
{
    float b0[count];
    float b1[count];
    float b2[count];
    float a1[count];
    float a2[count];
};

/** The Direct Form I memories of every lane: the two previous inputs and outputs. */
struct alignas (64) State
{
    float x1[count];
    float x2[count];
    float y1[count];
    float y2[count];
};

/** One channel's work for one call: its sections, input, the three band outputs, its memories
    and room (stagingSize floats) for the output lanes of every step. */
struct Channel
{
    const Coefficients* coefficients;
    const float* input;
    float* low;
    float* mid;
    float* high;
    State* state;
    float* staging;
};

/** The memories kept after a call: those with lowLimit < |v| < highLimit, the float bounds
    equivalent to 1e-15 < |v| < 1e15 compared in double precision. */
struct StateLimits
{
    float lowLimit;
    float highLimit;
};

/** The bands a crossover splits a channel into: low, mid, high. */
constexpr int bandCount = 3;

/** One band's gain over a call: a linear factor per frame when `perFrameFactor` is given, else
    the linear `factor`. */
struct BandGain
{
    const float* perFrameFactor;
    float factor;
};

/** The work of one instruction set. */
struct Kernels
{
    /** Runs `frames` frames (at most maxBlockFrames) of `channelCount` (1 or 2) channels through all sixteen
        lanes, stepped together, then keeps only sane memories. A `side` chain, when given, runs
        its frames up to `frames` in the same steps. */
    void (*runCascade) (const Channel* channels, int channelCount, unsigned long frames, StateLimits limits, BiquadSideChain* side);

    /** factors[i] = e^(gainsDb[i] * 0.115129255), that is 10^(gainsDb[i] / 20), rounded like
        the scalar gain block's per-frame factor. */
    void (*decibelFactors) (const float* gainsDb, float* factors, unsigned long frames);

    /** Multiplies each of the three bands (low, mid, high) by its gain, then writes
        (low + mid) + high to `sum`. */
    void (*finishBands) (float* const (&bands)[bandCount], const BandGain (&gains)[bandCount], float* sum, unsigned long frames);
};

/** The kernels compiled for SSE2, AVX2 and AVX-512F. Call each only where the CPU supports it. */
extern const Kernels sse2Kernels;
extern const Kernels avx2Kernels;
extern const Kernels avx512Kernels;
} // namespace CrossoverLanes
