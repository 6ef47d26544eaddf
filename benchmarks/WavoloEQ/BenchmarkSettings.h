#pragma once

#include <cstdint>
#include <vector>

/** The settings and block sizes the product is measured in, shared by its benchmarks. */
namespace BenchmarkSettings
{
enum class Setting
{
    staticSetting,          // defaults: no modulation, every band on the main output
    lfoAOnCrossover,        // LFO A (free, 1 Hz) on the low crossover: new coefficients every slice
    lfosOnGains,            // LFO A on the low gain, LFO B on the high gain
    lfosOnCrossoversRouted, // both LFOs synced, on the two crossovers; mid to bus 1, high to bus 2
};

/** Every Setting, as benchmark arguments. */
std::vector<int64_t> allSettings();

/** The block sizes measured: 32, 64, 512 and 4096 frames. */
std::vector<int64_t> blockSizes();

/** Every code path, as benchmark arguments: the scalar reference, SSE2, AVX2 and AVX-512 (a
    benchmark skips a path the CPU lacks). */
std::vector<int64_t> simdPaths();

/** One parameter of a setting: kernel index, host parameter identifier, value in its own units. */
struct ParameterValue
{
    unsigned long index;
    const char* id;
    float value;
};

/** The parameters that make `setting` (the others keep their defaults). */
std::vector<ParameterValue> parameters (Setting setting);

} // namespace BenchmarkSettings
