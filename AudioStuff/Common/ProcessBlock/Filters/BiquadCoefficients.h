#pragma once

#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilterType.h"

/** The coefficients of one second-order section,
        y[k] = b0 x[k] + b1 x[k-1] + b2 x[k-2] - a1 y[k-1] - a2 y[k-2],
    computed with the bilinear-transform cookbook formulas in single precision. */
struct BiquadCoefficients
{
    float sampleRate = static_cast<float> (Units::defaultSampleRate);
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;

    /** Computes the coefficients for `type` at `frequency` Hz (below half `sampleRate`).
        `q` is in dB (linear Q = 10^(q / 20)); the shelves use it as their boost or cut in dB and
        a fixed Q of 1/sqrt 2. `gain` (dB) is used by Peak only. A type outside the enumeration
        leaves the coefficients unchanged. */
    void calculateParams (float frequency, float q, float gain, BiquadFilterType type) noexcept;

    /** The low-pass and the high-pass at one corner and Q, each bit for bit what calculateParams
        gives it, with the terms they share worked out once. Both use lowPass.sampleRate. */
    static void calculateCrossoverPair (float frequency, float q, BiquadCoefficients& lowPass, BiquadCoefficients& highPass) noexcept;

    /** Linear magnitude of the section at x times the Nyquist frequency (x from 0 to 1),
        evaluated in double precision. For the editor's response displays. */
    [[nodiscard]] double magnitudeForFrequency (double x) const noexcept;

private:
    /** The prewarped corner and the poles of the types whose denominator is 1 + K/V + K^2. */
    struct PoleTerms
    {
        float K, KK, V, KV, N, poleA1, poleA2;
    };

    static PoleTerms poleTerms (float frequency, float q, float sampleRate) noexcept;
    void setLowPass (const PoleTerms& t) noexcept;
    void setHighPass (const PoleTerms& t) noexcept;
};
