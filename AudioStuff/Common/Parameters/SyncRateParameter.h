#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"

#include <cstdint>
#include <utility>
#include <vector>

/** A parameter choosing among tempo-synced rates. When a kernel sets it, its updateParameter
    receives numerator / denominator of the chosen rate instead of the index. */
class SyncRateParameter : public Parameter
{
public:
    /** A rate choice described by `parameterTemplate`, with one (numerator, denominator) pair per
        index. */
    SyncRateParameter (int32_t index, std::string name, const ParameterTemplate& parameterTemplate, float defaultValue, std::vector<std::pair<int32_t, int32_t>> rates);

    /** numerator / denominator of the rate at `v` rounded (half away from zero). Throws
        std::out_of_range outside the table. */
    [[nodiscard]] float rateFor (float v) const;

    /** The rate at the stored index `dspValue` (rateFor), not the index itself. */
    [[nodiscard]] float convertValueForKernel (float uiValue, float dspValue) const override;

    /** The (numerator, denominator) pairs, by index. */
    std::vector<std::pair<int32_t, int32_t>> rates;
};
