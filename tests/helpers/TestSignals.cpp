/*
 * Makes test signals and measures a processor's gain. sine() supplies the input, and
 * steadyStateGainDb() runs it in place through the caller's callback in 512-frame blocks. It then
 * projects the output's tail onto a sine and cosine at the same frequency to read its amplitude.
 */
#include "helpers/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TestSignals
{
std::vector<float> sine (double frequencyHz, double sampleRate, unsigned long n, float amplitude)
{
    std::vector<float> samples (n);
    for (unsigned long i = 0; i < n; ++i)
        samples[i] = amplitude * static_cast<float> (std::sin (2.0 * std::numbers::pi * frequencyHz * static_cast<double> (i) / sampleRate));
    return samples;
}

std::vector<float> noise (unsigned long n, unsigned int seed)
{
    std::vector<float> samples (n);
    for (auto& s : samples)
    {
        // One 32-bit linear congruential step, where unsigned overflow wraps modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits (0..16777215) divided by 2^23 give 0 to just under 2, so s lies in -1 to
        // just under 1.
        s = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }
    return samples;
}

double steadyStateGainDb (const std::function<void (float*, unsigned long)>& process, double frequencyHz, double sampleRate, double seconds)
{
    const auto total = static_cast<unsigned long> (seconds * sampleRate);
    auto signal = sine (frequencyHz, sampleRate, total);

    for (unsigned long start = 0; start < total; start += 512)
        process (signal.data() + start, std::min (512ul, total - start));

    // Whole cycles within the last quarter of the signal.
    const double period = sampleRate / frequencyHz;
    // For example, 48 kHz, 1 kHz and 0.5 s give total 24000 and period 48, and 24000 / 4 / 48 =
    // 125 cycles, so length is 6000 frames.
    const double cycles = std::max (1.0, std::floor (static_cast<double> (total) / 4.0 / period));
    const auto length = static_cast<unsigned long> (std::round (cycles * period));
    double inPhase = 0.0, quadrature = 0.0;
    for (unsigned long i = total - length; i < total; ++i)
    {
        const double w = 2.0 * std::numbers::pi * frequencyHz * static_cast<double> (i) / sampleRate;
        inPhase += signal[i] * std::sin (w);
        quadrature += signal[i] * std::cos (w);
    }
    // Over whole cycles, A·sin(w+φ) gives sums of A·L/2·cos φ and A·L/2·sin φ, so 2·hypot/L is A.
    // The input amplitude is 1, so A is already the gain.
    const double amplitude = 2.0 * std::hypot (inPhase, quadrature) / static_cast<double> (length);
    return 20.0 * std::log10 (amplitude);
}
} // namespace TestSignals
