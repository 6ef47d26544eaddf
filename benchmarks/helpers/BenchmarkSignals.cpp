/*
 * Provides repeatable test input and a shared per-frame timing counter for the benchmarks.
 */
#include "helpers/BenchmarkSignals.h"

namespace BenchmarkSignals
{
std::vector<float> noise (unsigned long n)
{
    std::vector<float> samples (n);
    unsigned int seed = 12345;
    for (auto& sample : samples)
    {
        // A fixed seed and a linear congruential step give the same sequence on every run.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits (0 to 16777215) divided by 2^23 span 0 to 2, so the result lies in [-1,
        // 1).
        sample = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }
    return samples;
}

void reportPerFrame (benchmark::State& state, unsigned long framesPerIteration)
{
    // The rate counter inverted over all processed frames reports seconds per frame.
    state.counters["per_frame"] = benchmark::Counter (static_cast<double> (state.iterations()) * static_cast<double> (framesPerIteration),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace BenchmarkSignals
