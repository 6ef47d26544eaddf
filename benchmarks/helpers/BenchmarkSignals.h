#pragma once

#include <benchmark/benchmark.h>

#include <vector>

/** Input and reporting shared by the benchmarks. */
namespace BenchmarkSignals
{
/** n samples of reproducible white noise in -1..1. */
std::vector<float> noise (unsigned long n);

/** Reports seconds per stereo frame as the counter "per_frame" (shown as e.g. "6.1n", 6.1 ns). */
void reportPerFrame (benchmark::State& state, unsigned long framesPerIteration);
} // namespace BenchmarkSignals
