#include "WavoloEQ/BenchmarkSettings.h"

#include "WavoloEQ/EQ3Parameter.h"

using namespace EQ3Parameter;

namespace BenchmarkSettings
{
std::vector<int64_t> allSettings()
{
    return {static_cast<int64_t> (Setting::staticSetting), static_cast<int64_t> (Setting::lfoAOnCrossover), static_cast<int64_t> (Setting::lfosOnGains),
            static_cast<int64_t> (Setting::lfosOnCrossoversRouted)};
}

std::vector<int64_t> blockSizes()
{
    return {32, 64, 512, 4096};
}

std::vector<ParameterValue> parameters (Setting setting)
{
    // Destinations: LFO A 1 high crossover, 2 low crossover, 5 low gain; LFO B 1 high crossover, 3 high gain.
    // Sync mode 0 is synced (to the host's tempo), 1 free.
    switch (setting)
    {
        case Setting::staticSetting:
            return {};
        case Setting::lfoAOnCrossover:
            return {{LfoASyncMode, "LFOASyncMode", 1.0f}, {LfoAFreeRate, "LFOAFreeRate", 1.0f}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", 2.0f}};
        case Setting::lfosOnGains:
            return {{LfoASyncMode, "LFOASyncMode", 1.0f}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", 5.0f}, {LfoBSyncMode, "LFOBSyncMode", 1.0f}, {LfoBAmount, "LFOBAmount", 50.0f}, {LfoBDestination, "LFOBDestination", 3.0f}};
        case Setting::lfosOnCrossoversRouted:
            return {{LfoASyncMode, "LFOASyncMode", 0.0f}, {LfoAAmount, "LFOAAmount", 50.0f}, {LfoADestination, "LFOADestination", 2.0f}, {LfoBSyncMode, "LFOBSyncMode", 0.0f}, {LfoBAmount, "LFOBAmount", 50.0f}, {LfoBDestination, "LFOBDestination", 1.0f}, {OutputMid, "EQOutputMid", 1.0f}, {OutputHigh, "EQOutputHigh", 2.0f}};
    }
    return {};
}

} // namespace BenchmarkSettings
