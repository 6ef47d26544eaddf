#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/VectorCrossover.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
// ln (10) / 20, the factor the gain block applies before its exponential.
constexpr float decibelsToNaturalExponent = 0.115129255f;

// The float bounds that keep exactly the memories with 1e-15 < |v| < 1e15 in double precision.
CrossoverLanes::StateLimits stateLimits() noexcept
{
    float low = static_cast<float> (1.0e-15);
    if (static_cast<double> (low) > 1.0e-15)
        low = std::nextafter (low, 0.0f);
    float high = static_cast<float> (1.0e15);
    if (static_cast<double> (high) < 1.0e15)
        high = std::nextafter (high, std::numeric_limits<float>::infinity());
    return {low, high};
}

const CrossoverLanes::Kernels* kernelsFor (SimdPath path) noexcept
{
    switch (path)
    {
        case SimdPath::sse2:
            return &CrossoverLanes::sse2Kernels;
        case SimdPath::avx2:
            return &CrossoverLanes::avx2Kernels;
        case SimdPath::avx512:
            return &CrossoverLanes::avx512Kernels;
        case SimdPath::scalar:
            break;
    }
    return nullptr;
}

// Lane g * 4 + role holds stage g of the filter of that role (see CrossoverLanes).
enum Role
{
    lowBandLowPass,
    midBandHighPass,
    highBandHighPass,
    midBandLowPass
};

void setRole (CrossoverLanes::Coefficients& lanes, Role role, const BiquadCoefficients& section) noexcept
{
    for (int stage = 0; stage < 4; ++stage)
    {
        const int lane = stage * 4 + role;
        lanes.b0[lane] = section.b0;
        lanes.b1[lane] = section.b1;
        lanes.b2[lane] = section.b2;
        lanes.a1[lane] = section.a1;
        lanes.a2[lane] = section.a2;
    }
}
} // namespace

VectorCrossover::VectorCrossover (float qDbToUse)
    : qDb (qDbToUse)
{
}

void VectorCrossover::init (int numChannels, double newSampleRate, SimdPath path)
{
    kernels = kernelsFor (path);
    limits = stateLimits();
    assert (kernels != nullptr && "VectorCrossover needs a vector path; the scalar path is the equaliser's own filters");
    if (static_cast<float> (newSampleRate) != sampleRate)
    {
        sampleRate = static_cast<float> (newSampleRate);
        coefficientsStale = true;
    }
    states.assign (static_cast<std::size_t> (std::max (numChannels, 0)), CrossoverLanes::State{});
}

void VectorCrossover::clear() noexcept
{
    std::fill (states.begin(), states.end(), CrossoverLanes::State{});
}

void VectorCrossover::setCrossovers (float newLowFrequency, float newHighFrequency) noexcept
{
    if (! coefficientsStale && newLowFrequency == lowFrequency && newHighFrequency == highFrequency)
        return;

    lowFrequency = newLowFrequency;
    highFrequency = newHighFrequency;
    coefficientsStale = false;

    BiquadCoefficients section;
    section.sampleRate = sampleRate;
    section.calculateParams (lowFrequency, qDb, 0.0f, BiquadFilterType::LowPass);
    setRole (coefficients, lowBandLowPass, section);
    section.calculateParams (lowFrequency, qDb, 0.0f, BiquadFilterType::HighPass);
    setRole (coefficients, midBandHighPass, section);
    section.calculateParams (highFrequency, qDb, 0.0f, BiquadFilterType::HighPass);
    setRole (coefficients, highBandHighPass, section);
    section.calculateParams (highFrequency, qDb, 0.0f, BiquadFilterType::LowPass);
    setRole (coefficients, midBandLowPass, section);
}

void VectorCrossover::split (const float* input, float* low, float* mid, float* high, unsigned long frames, unsigned long channel)
{
    if (channel >= states.size())
        throw std::out_of_range ("VectorCrossover::split: channel index beyond the channel count given to init");
    if (frames == 0)
        return;

    CrossoverLanes::Channel work{input, low, mid, high, &states[channel]};
    kernels->runCascade (coefficients, &work, 1, frames, limits);
}

void VectorCrossover::applyDecibelGains (float* band, const float* gainsDb, unsigned long frames) const noexcept
{
    if (frames == 0)
        return;

    // A gain that holds over the call (no ramp, no modulation) costs one exponential, the same
    // one the scalar gain block computes for each frame.
    const float first = gainsDb[0];
    if (std::all_of (gainsDb + 1, gainsDb + frames, [first] (float g)
                     { return g == first; }))
        SignalProcessing::mul_s (band, std::exp (first * decibelsToNaturalExponent), band, frames);
    else
        kernels->applyDecibelGains (band, gainsDb, frames);
}
