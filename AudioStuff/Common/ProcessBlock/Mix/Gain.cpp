/*
 * Multiplies a channel in place by a gain given in decibels, converted through e^(dB · ln 10 /
 * 20). A constant gain is converted once in double precision. A per-frame gain is converted in
 * single precision through SignalProcessing, in pieces the size of the linearGains buffer.
 * constantFactor and frameFactor reproduce those two roundings, so other code can match this block
 * bit for bit.
 */
#include "AudioStuff/Common/ProcessBlock/Mix/Gain.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

namespace
{
// ln (10) / 20: 10^(dB / 20) = e^(dB * ln (10) / 20).
constexpr float decibelsToNaturalExponent = 0.115129255f;
// Used only by the constant path, which rounds to float once, after the exponential.
constexpr double decibelsToNaturalExponentDouble = 0.11512925464970002;
} // namespace

Gain::Gain()
    : linearGains (maxBlockFrames)
{
}

void Gain::process (float* buffer, unsigned long frames, GainParameters parameters)
{
    if (! parameters.gain.usePerFrame)
    {
        SignalProcessing::mul_s (buffer, constantFactor (parameters.gain.constant), buffer, frames);
        return;
    }

    // Longer calls than the gain buffer are worked through in pieces of its size.
    const auto capacity = static_cast<unsigned long> (linearGains.getCapacity());
    // linearGains is scratch space, overwritten by each piece before it is applied.
    for (unsigned long start = 0; start < frames; start += capacity)
    {
        const auto length = std::min (capacity, frames - start);
        float* factors = linearGains.getData();
        SignalProcessing::mul_s (parameters.gain.perFrame + start, decibelsToNaturalExponent, factors, length);
        SignalProcessing::exp (factors, factors, length);
        SignalProcessing::mul (buffer + start, factors, buffer + start, length);
    }
}

float Gain::constantFactor (float gainDb) noexcept
{
    // For example, 6 dB gives exp(6 × 0.1151…) ≈ 1.995.
    return static_cast<float> (std::exp (static_cast<double> (gainDb) * decibelsToNaturalExponentDouble));
}

float Gain::frameFactor (float gainDb) noexcept
{
    float factor = gainDb * decibelsToNaturalExponent;
    // Uses the same vector exponential as process on a single element, so the factor rounds
    // exactly as a frame of a per-frame gain does.
    SignalProcessing::exp (&factor, &factor, 1);
    return factor;
}

void Gain::process (float* buffer, unsigned long frames, const float* gainsDb)
{
    process (buffer, frames, GainParameters{BlockParameter::fromPerFrame (gainsDb)});
}
