/*
 * Turns one or two channels into low, mid and high bands through the vector kernels, then applies
 * each band's gain in decibels and writes the bands' sum. Each channel keeps its sixteen lanes of
 * coefficients, its memories and a staging area. init must run first: it picks the kernels for the
 * instruction set and sizes the channels and the per-frame factor buffers. setCrossovers writes
 * the coefficients that split and splitStereo read. Those two fill the band buffers, which
 * finishBands and finishStereoBands then scale and sum in place.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/VectorCrossover.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/VectorMath.h"
#include "AudioStuff/Common/ProcessBlock/Mix/Gain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// The float bounds that keep exactly the memories with 1e-15 < |v| < 1e15 in double precision.
CrossoverLanes::StateLimits stateLimits() noexcept
{
    // Keeps are tested in float as lowLimit < |v| < highLimit, so each bound must be the float
    // just outside its double limit.
    constexpr double smallestSaneMagnitude = 1.0e-15, largestSaneMagnitude = 1.0e15;
    float low = static_cast<float> (smallestSaneMagnitude);
    // If rounding put the float above 1e-15, floats between 1e-15 and it would be dropped by the
    // strict compare; stepping down one float makes "> low" mean "> 1e-15" exactly.
    if (static_cast<double> (low) > smallestSaneMagnitude)
        low = std::nextafter (low, 0.0f);
    float high = static_cast<float> (largestSaneMagnitude);
    // The same for the top: a float rounded below 1e15 is stepped up one, so "< high" drops
    // nothing under 1e15.
    if (static_cast<double> (high) < largestSaneMagnitude)
        high = std::nextafter (high, std::numeric_limits<float>::infinity());
    return {low, high};
}

// The scalar path has no kernels here; init asserts against the null this returns.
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

// Every stage of a role gets the same section, so each band filter is four identical sections in
// cascade. For example midBandHighPass (1) fills lanes 1, 5, 9 and 13.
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

/** The lanes of two roles, from another channel's coefficients. */
void copyRoles (CrossoverLanes::Coefficients& lanes, const CrossoverLanes::Coefficients& from, Role first, Role second) noexcept
{
    // Copies only the lanes of the two roles, leaving the other crossover's lanes as they are.
    for (int stage = 0; stage < 4; ++stage)
        for (const auto role : {first, second})
        {
            const int lane = stage * 4 + role;
            lanes.b0[lane] = from.b0[lane];
            lanes.b1[lane] = from.b1[lane];
            lanes.b2[lane] = from.b2[lane];
            lanes.a1[lane] = from.a1[lane];
            lanes.a2[lane] = from.a2[lane];
        }
}
} // namespace

// qDb is used for every crossover pair worked out by setCrossover.
VectorCrossover::VectorCrossover (float qDbToUse)
    : qDb (qDbToUse)
{
}

// Replaces every channel, so earlier coefficients and memories are lost. The per-frame factor
// buffers hold maxBlockFrames floats, which bounds the frames a finish call may take.
void VectorCrossover::init (int numChannels, double newSampleRate, SimdPath path)
{
    kernels = kernelsFor (path);
    assert (kernels != nullptr && "VectorCrossover needs a vector path; the scalar path is the equaliser's own filters");
    limits = stateLimits();
    sampleRate = static_cast<float> (newSampleRate);
    channels.assign (static_cast<std::size_t> (std::max (numChannels, 0)), ChannelSections{});
    for (auto& factors : perFrameFactors)
        factors.assign (maxBlockFrames, 0.0f);
}

// Resets the memories only; the coefficients and their frequencies are kept.
void VectorCrossover::clear() noexcept
{
    for (auto& channel : channels)
        channel.state = {};
}

// A channel index beyond those given to init is ignored.
void VectorCrossover::setCrossovers (unsigned long channel, float lowFrequency, float highFrequency) noexcept
{
    if (channel >= channels.size())
        return;

    // Only the sections of a crossover that moved are worked out again, or taken from the other
    // channel when it has them for the same frequency.
    auto& sections = channels[channel];
    // With two channels, channel ^ 1 is the other one (0 and 1 swap). It can donate only if its
    // own coefficients are current.
    const auto* other = channels.size() == 2 && ! channels[channel ^ 1].coefficientsStale ? &channels[channel ^ 1] : nullptr;
    const auto donor = [other] (float ChannelSections::*crossover, float frequency)
    { return other != nullptr && other->*crossover == frequency ? &other->coefficients : nullptr; };
    // A stale channel recomputes both crossovers whatever the frequencies. Otherwise only one that
    // moved is redone. Example: left set to 200 Hz, then right set to 200 Hz, so right copies the
    // four lanes of each of the two roles instead of recalculating.
    if (sections.coefficientsStale || lowFrequency != sections.lowFrequency)
        setCrossover (sections.coefficients, donor (&ChannelSections::lowFrequency, lowFrequency), lowFrequency, lowBandLowPass, midBandHighPass);
    if (sections.coefficientsStale || highFrequency != sections.highFrequency)
        setCrossover (sections.coefficients, donor (&ChannelSections::highFrequency, highFrequency), highFrequency, midBandLowPass, highBandHighPass);
    sections.lowFrequency = lowFrequency;
    sections.highFrequency = highFrequency;
    sections.coefficientsStale = false;
}

// The low-pass and high-pass of one crossover come from a single calculateCrossoverPair call, or
// from the donor's lanes of the same two roles.
void VectorCrossover::setCrossover (CrossoverLanes::Coefficients& lanes, const CrossoverLanes::Coefficients* donor, float frequency, int lowPassRole,
                                    int highPassRole) const noexcept
{
    if (donor != nullptr)
    {
        copyRoles (lanes, *donor, static_cast<Role> (lowPassRole), static_cast<Role> (highPassRole));
        return;
    }
    BiquadCoefficients lowPass, highPass;
    lowPass.sampleRate = sampleRate;
    BiquadCoefficients::calculateCrossoverPair (frequency, qDb, lowPass, highPass);
    setRole (lanes, static_cast<Role> (lowPassRole), lowPass);
    setRole (lanes, static_cast<Role> (highPassRole), highPass);
}

CrossoverLanes::Channel VectorCrossover::work (unsigned long channel, const Bands& bands)
{
    checkContract (channel < channels.size(), "VectorCrossover: channel index beyond the channel count given to init");
    auto& sections = channels[channel];
    // The channel's memories and staging area are handed out by pointer, so the kernel updates
    // them in place.
    return {&sections.coefficients, bands.input, bands.low, bands.mid, bands.high, &sections.state, sections.staging.data()};
}

void VectorCrossover::split (unsigned long channel, const Bands& bands, unsigned long frames)
{
    const auto one = work (channel, bands);
    if (frames > 0)
        kernels->runCascade (&one, 1, frames, limits, nullptr);
}

void VectorCrossover::splitStereo (const Bands& left, const Bands& right, unsigned long frames, BiquadSideChain* alongside)
{
    // Always uses channels 0 and 1. `alongside`, when not null, runs its side chain in the same
    // steps.
    const CrossoverLanes::Channel both[2] = {work (0, left), work (1, right)};
    if (frames > 0)
        kernels->runCascade (both, 2, frames, limits, alongside);
}

void VectorCrossover::finishBands (const Bands& bands, float* sum, const BlockParameter (&gainsDb)[CrossoverLanes::bandCount], unsigned long frames)
{
    // A fresh record per call, so factors are reused only between the two channels of one call.
    WorkedGains worked{};
    finishChannel (bands, sum, gainsDb, frames, worked);
}

void VectorCrossover::finishStereoBands (const Bands& left, float* leftSum, const BlockParameter (&leftGainsDb)[CrossoverLanes::bandCount], const Bands& right,
                                         float* rightSum, const BlockParameter (&rightGainsDb)[CrossoverLanes::bandCount], unsigned long frames)
{
    WorkedGains worked{};
    finishChannel (left, leftSum, leftGainsDb, frames, worked);
    finishChannel (right, rightSum, rightGainsDb, frames, worked);
}

void VectorCrossover::finishChannel (const Bands& bands, float* sum, const BlockParameter (&gainsDb)[CrossoverLanes::bandCount], unsigned long frames,
                                     WorkedGains& worked)
{
    if (frames == 0)
        return;

    CrossoverLanes::BandGain gains[CrossoverLanes::bandCount];
    for (std::size_t b = 0; b < CrossoverLanes::bandCount; ++b)
    {
        const auto& gain = gainsDb[b];
        // Three cases. A constant gain uses the double-precision factor. A held or uniform
        // per-frame gain uses one frame-precision factor from its first frame. Any other gain gets
        // per-frame exponentials.
        if (! gain.usePerFrame)
            gains[b] = {nullptr, decibelFactor (gain.constant, true)};
        else if (gain.holds || VectorMath::isUniform (gain.perFrame, frames))
            gains[b] = {nullptr, decibelFactor (gain.perFrame[0], false)};
        else
        {
            // The same bits give the same factors: the exponentials of the other channel's call
            // serve again.
            auto* factors = perFrameFactors[b].data();
            // Equal pointers skip the memcmp. Equal bits mean the factors in the shared buffer are
            // already right, since the left channel's finish has finished with them.
            const bool alreadyWorked = worked[b] != nullptr && (worked[b] == gain.perFrame || std::memcmp (worked[b], gain.perFrame, frames * sizeof (float)) == 0);
            if (! alreadyWorked)
            {
                kernels->decibelFactors (gain.perFrame, factors, frames);
                worked[b] = gain.perFrame;
            }
            gains[b] = {factors, 0.0f};
        }
    }
    kernels->finishBands ({bands.low, bands.mid, bands.high}, gains, sum, frames);
}

float VectorCrossover::decibelFactor (float gainDb, bool doublePrecision) noexcept
{
    // A small cache matched by exact gain and precision. A NaN gain never matches, so it is worked
    // out on each call.
    for (const auto& remembered : rememberedFactors)
        if (remembered.gainDb == gainDb && remembered.doublePrecision == doublePrecision)
            return remembered.factor;

    const float factor = doublePrecision ? Gain::constantFactor (gainDb) : Gain::frameFactor (gainDb);
    // A miss shifts every entry down one, drops the last and puts the new factor first.
    std::copy_backward (rememberedFactors.begin(), rememberedFactors.end() - 1, rememberedFactors.end());
    rememberedFactors[0] = {gainDb, doublePrecision, factor};
    return factor;
}
