/*
 * Runs a cascade of identical biquad sections per channel, in place. init creates one state per
 * stage and channel and marks the coefficients stale on a rate change. Each processing path goes
 * through updateCoefficients, which recomputes only on a changed control, type or rate. It then
 * runs each active stage over the buffer and resets insane memories afterwards. setOrder and
 * setType clear memories so the affected stages resume from silence.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilter.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/Math/Accelerate/AccelerateBiquadState.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <stdexcept>

// Releases each state with biquad_destroyState, since the states come from biquad_createState in
// init.
void BiquadFilter::StateDeleter::operator() (BiquadState* state) const noexcept
{
    SignalProcessing::biquad_destroyState (state);
}

// A negative capacity is clamped to 0, and stages starts at 0 so that setOrder checks the
// requested count against the capacity, throwing before any state exists.
BiquadFilter::BiquadFilter (BiquadFilterType typeToUse, int stageCapacityToUse, int stagesToRun)
    : type (typeToUse)
    , stages (0)
    , stageCapacity (std::max (stageCapacityToUse, 0))
    , lastType (typeToUse)
{
    setOrder (stagesToRun);
}

void BiquadFilter::init (int numChannels, double newSampleRate)
{
    ProcessBlock::init (numChannels, newSampleRate);

    // The rate is compared exactly as a float; any change forces a recompute at the next call,
    // even when the other controls match.
    if (static_cast<float> (newSampleRate) != coefficients.sampleRate)
    {
        coefficientsStale = true;
        coefficients.sampleRate = static_cast<float> (newSampleRate);
    }

    states.clear();
    // The capacity, not the running order, sets the count, so the order can rise later without
    // allocating; 2 stages by 2 channels give 4 states, with stage 1 of channel 0 at index 2.
    const auto count = static_cast<std::size_t> (stageCapacity) * static_cast<std::size_t> (std::max (numChannels, 0));
    states.reserve (count);
    for (std::size_t i = 0; i < count; ++i)
        states.emplace_back (SignalProcessing::biquad_createState());
}

void BiquadFilter::clear()
{
    for (auto& state : states)
        state->clear();
}

void BiquadFilter::settle (unsigned long channel, float value)
{
    checkContract (channel < static_cast<unsigned long> (std::max (channels, 0)), "BiquadFilter::settle: channel index beyond the channel count given to init");
    for (int s = 0; s < stages; ++s)
        states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels) + channel)->settle (value);
}

void BiquadFilter::lendSection (unsigned long channel, float frequency, float q, float gain, BiquadSideChain& side, int lane, float* buffer)
{
    checkContract (channel < static_cast<unsigned long> (std::max (channels, 0)) && stages == 1, "BiquadFilter::lendSection: a channel of a one-section filter is needed");
    updateCoefficients (frequency, q, gain);
    auto* state = static_cast<AccelerateBiquadState*> (states.at (channel).get());
    const float section[BiquadSideChain::coefficientCount] = {coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2};
    std::copy (section, section + BiquadSideChain::coefficientCount, side.coefficients[lane]);
    side.buffers[lane] = buffer;
    // The lane gets the filter's own history pointers, so running the lane advances this filter's
    // memories.
    side.inputHistory[lane] = state->inputHistory;
    side.outputHistory[lane] = state->outputHistory;
}

void BiquadFilter::clearBadMemories (unsigned long channel)
{
    for (int s = 0; s < stages; ++s)
        states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels) + channel)->clearBadStateValue();
}

void BiquadFilter::setType (BiquadFilterType newType)
{
    // Memories built under the old response are cleared so the new one starts from silence; type
    // now differs from lastType, which forces a recompute.
    if (newType != type)
    {
        type = newType;
        clear();
    }
}

void BiquadFilter::setOrder (int n)
{
    // The check comes before any change, so a bad order leaves the filter as it was.
    if (n < 0 || n > stageCapacity)
        throw std::out_of_range ("BiquadFilter::setOrder: the order must lie between 0 and the stage capacity");

    // Lowering from 3 to 1 clears stages 1 and 2; raising runs no iterations, because the revived
    // stages were cleared when they stopped or are fresh from init.
    if (! states.empty())
        for (int s = n; s < stages; ++s)
            for (int c = 0; c < channels; ++c)
                states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels) + static_cast<std::size_t> (c))->clear();

    stages = n;
}

void BiquadFilter::process (float* buffer, unsigned long frames, unsigned long channel, BiquadFilterParameters p)
{
    checkContract (! states.empty() && channel < static_cast<unsigned long> (std::max (channels, 0)), "BiquadFilter::process: channel index beyond the channel count given to init");

    // Only a per-frame frequency together with a per-frame Q moves the coefficients inside a call.
    const bool followsControls = p.frequency.usePerFrame && p.q.usePerFrame;
    // With 100 frames and an interval of 32, the sub-blocks are 32, 32, 32 and 4, taking controls
    // at frames 0, 32, 64 and 96.
    const unsigned long subBlock = followsControls ? static_cast<unsigned long> (std::min<std::uint64_t> (controlInterval, frames)) : frames;

    // With zero frames the loop never runs, so no coefficients are computed.
    for (unsigned long start = 0; start < frames; start += subBlock)
    {
        const auto length = std::min (subBlock, frames - start);
        processFilter (buffer + start, length, channel, p.frequency.at (start), p.q.at (start), p.gain.at (start));
    }
}

void BiquadFilter::process (float* buffer, unsigned long frames, unsigned long channel, const float* frequency, const float* q, const float* gain)
{
    // Null pointers become constant 0 controls, so a null frequency or q keeps the whole call on
    // its first frame's controls.
    process (buffer, frames, channel, {BlockParameter::fromPerFrame (frequency), BlockParameter::fromPerFrame (q), BlockParameter::fromPerFrame (gain)});
}

void BiquadFilter::processStereo (float* left, float* right, unsigned long frames, float frequency, float q, float gain)
{
    checkContract (channels >= 2, "BiquadFilter::processStereo: the filter was initialised for fewer than two channels");
    // Returning before the update leaves the cached coefficients untouched for an empty call.
    if (frames == 0)
        return;

    updateCoefficients (frequency, q, gain);
    const float section[BiquadSideChain::coefficientCount] = {coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2};
    for (int s = 0; s < stages; ++s)
    {
        auto* leftState = states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels)).get();
        auto* rightState = states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels) + 1).get();
        // Stage s filters both channels in place and feeds stage s + 1; the two states sit at s *
        // channels and s * channels + 1.
        SignalProcessing::biquadPair (left, right, section, left, right, frames, leftState, rightState);
        leftState->clearBadStateValue();
        rightState->clearBadStateValue();
    }
}

void BiquadFilter::updateCoefficients (float frequency, float q, float gain) noexcept
{
    // Because the comparison is exact, a control repeated bit for bit costs nothing, while any
    // other change recomputes every coefficient.
    if (coefficientsStale || frequency != lastFrequency || q != lastQ || gain != lastGain || type != lastType)
    {
        coefficients.calculateParams (frequency, q, gain, type);
        lastFrequency = frequency;
        lastQ = q;
        lastGain = gain;
        lastType = type;
        coefficientsStale = false;
    }
}

void BiquadFilter::processFilter (float* buffer, unsigned long frames, unsigned long channel, float frequency, float q, float gain)
{
    updateCoefficients (frequency, q, gain);
    const float section[BiquadSideChain::coefficientCount] = {coefficients.b0, coefficients.b1, coefficients.b2, coefficients.a1, coefficients.a2};

    for (int s = 0; s < stages; ++s)
    {
        auto* state = states.at (static_cast<std::size_t> (s) * static_cast<std::size_t> (channels) + channel).get();
        // Each stage reads what the previous one wrote, which gives the n-th power response.
        SignalProcessing::biquad (buffer, section, buffer, frames, state);
        state->clearBadStateValue();
    }
}
