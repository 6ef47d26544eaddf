/*
 * Gives the shared benchmark arguments: every setting, every block size and every SIMD path. It
 * also gives each setting's parameter list, naming each parameter by both its kernel index and its
 * host identifier, so kernel-level and host-level benchmarks can apply the same values.
 */
#include "WavoloEQ/BenchmarkSettings.h"

#include "AudioStuff/Common/Math/Simd/SimdPath.h"
#include "WavoloEQ/EQ3Parameter.h"

using namespace EQ3Parameter;

namespace BenchmarkSettings
{
std::vector<int64_t> allSettings()
{
    // The settings are listed in the enum's order, so each argument casts straight back to its
    // Setting.
    return {static_cast<int64_t> (Setting::staticSetting), static_cast<int64_t> (Setting::lfoAOnCrossover), static_cast<int64_t> (Setting::lfosOnGains),
            static_cast<int64_t> (Setting::lfosOnCrossoversRouted)};
}

std::vector<int64_t> blockSizes()
{
    return {32, 64, 512, 4096};
}

std::vector<int64_t> simdPaths()
{
    return {static_cast<int64_t> (SimdPath::scalar), static_cast<int64_t> (SimdPath::sse2), static_cast<int64_t> (SimdPath::avx2), static_cast<int64_t> (SimdPath::avx512)};
}

std::vector<ParameterValue> parameters (Setting setting)
{
    switch (setting)
    {
        case Setting::staticSetting:
            // An empty list leaves every parameter at its default.
            return {};
        case Setting::lfoAOnCrossover:
            // LFO A runs free at rate 1 with amount 50 on the low crossover frequency.
            return {{LfoASyncMode, "LFOASyncMode", valueOf (SyncMode::free)}, {LfoAFreeRate, "LFOAFreeRate", 1.0f}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", valueOf (Destination::lowFrequency)}};
        case Setting::lfosOnGains:
            return {{LfoASyncMode, "LFOASyncMode", valueOf (SyncMode::free)}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", valueOf (Destination::lowGain)}, {LfoBSyncMode, "LFOBSyncMode", valueOf (SyncMode::free)}, {LfoBAmount, "LFOBAmount", 50.0f}, {LfoBDestination, "LFOBDestination", valueOf (Destination::highGain)}};
        case Setting::lfosOnCrossoversRouted:
            // Both LFOs are synced on the two crossovers, and the mid and high bands are routed to
            // the second and third outputs.
            return {{LfoASyncMode, "LFOASyncMode", valueOf (SyncMode::synced)}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", valueOf (Destination::lowFrequency)}, {LfoBSyncMode, "LFOBSyncMode", valueOf (SyncMode::synced)}, {LfoBAmount, "LFOBAmount", 50.0f}, {LfoBDestination, "LFOBDestination", valueOf (Destination::highFrequency)}, {OutputMid, "EQOutputMid", valueOf (BandOutput::output2)}, {OutputHigh, "EQOutputHigh", valueOf (BandOutput::output3)}};
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace BenchmarkSettings
