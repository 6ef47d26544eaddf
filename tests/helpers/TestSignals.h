#pragma once

#include <functional>
#include <vector>

/** Synthetic signals and measurements for DSP tests. */
namespace TestSignals
{
/** n samples of amplitude * sin (2 pi f i / sampleRate). */
std::vector<float> sine (double frequencyHz, double sampleRate, unsigned long n, float amplitude = 1.0f);

/** n samples of reproducible white noise in -1..1 (a linear congruential generator from `seed`). */
std::vector<float> noise (unsigned long n, unsigned int seed = 12345);

/** Processes a sine of frequencyHz through `process` (called in place with blocks of at most
    512 frames) for `seconds`, and returns the level of the last whole cycles of the output
    relative to the input, in dB. The level is measured by projecting onto sine and cosine,
    so it does not read low the way the sampled peak does. */
double steadyStateGainDb (const std::function<void (float*, unsigned long)>& process, double frequencyHz, double sampleRate, double seconds = 0.5);
} // namespace TestSignals
