#pragma once

#include "AudioStuff/Common/Math/Simd/SimdPath.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadCoefficients.h"
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverLanes.h"

#include <vector>

/** The vectorised work of the three-band equaliser. The sixteen crossover sections of a channel
    (four low-pass stages at the low crossover for the low band, four high-pass stages at the low
    crossover then four low-pass stages at the high crossover for the mid band, four high-pass
    stages at the high crossover for the high band) run as sixteen vector lanes, the cascades
    pipelined with fill and drain inside every call, up to two channels stepped together. Each
    section computes exactly what the scalar biquad computes, so the bands match the scalar
    filters bit for bit; per-frame band gains use a vector exponential within two units in the
    last place of the scalar one. Audio thread only, except init. */
class VectorCrossover
{
public:
    /** Sections whose Q is `qDb` (dB, as the biquad filter takes it). */
    explicit VectorCrossover (float qDb);

    /** Creates silent memories for `numChannels` channels and selects the kernels of `path`, which
        must be a vector path this CPU supports. Allocates: not for the audio thread. */
    void init (int numChannels, double sampleRate, SimdPath path);

    /** Silences every channel's memories. */
    void clear() noexcept;

    /** Sets the two crossover frequencies (Hz) used from the next call on; coefficients are
        recomputed only when a frequency changed. */
    void setCrossovers (float lowFrequency, float highFrequency) noexcept;

    /** Splits `frames` (at most 4096) frames of `input` of one channel into the three bands,
        before their gains. `input` may not alias a band. Throws std::out_of_range for a channel
        at or beyond the initialised count. */
    void split (const float* input, float* low, float* mid, float* high, unsigned long frames, unsigned long channel);

    /** Multiplies `frames` frames of `band` by 10^(gainsDb[i] / 20). */
    void applyDecibelGains (float* band, const float* gainsDb, unsigned long frames) const noexcept;

private:
    float qDb;
    float sampleRate = 44100.0f;
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    bool coefficientsStale = true;
    const CrossoverLanes::Kernels* kernels = nullptr;
    CrossoverLanes::StateLimits limits{};
    CrossoverLanes::Coefficients coefficients{};
    std::vector<CrossoverLanes::State> states;
};
