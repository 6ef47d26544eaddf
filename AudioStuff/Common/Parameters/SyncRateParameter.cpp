/*
 * Turns a stored rate index into the numerator-over-denominator rate a kernel receives.
 */
#include "AudioStuff/Common/Parameters/SyncRateParameter.h"

#include <cmath>
#include <stdexcept>

SyncRateParameter::SyncRateParameter (int32_t indexToUse, std::string nameToUse, const ParameterTemplate& parameterTemplate, float defaultToUse, std::vector<std::pair<int32_t, int32_t>> ratesToUse)
    : Parameter (indexToUse, std::move (nameToUse), parameterTemplate, defaultToUse, 0)
    , rates (std::move (ratesToUse))
{
}

float SyncRateParameter::rateFor (float v) const
{
    const auto rounded = std::round (v);
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (! (rounded >= 0.0f && rounded < static_cast<float> (rates.size())))
        throw std::out_of_range ("sync rate index outside the rate table");

    const auto& rate = rates[static_cast<std::size_t> (rounded)];
    // With rates {(1,4),(3,8)}, v = 0.6 rounds to 1 and gives 3 / 8 = 0.375.
    return static_cast<float> (rate.first) / static_cast<float> (rate.second);
}

float SyncRateParameter::convertValueForKernel (float, float dspValue) const
{
    return rateFor (dspValue);
}
