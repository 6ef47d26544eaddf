#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/VectorMath.h"
#include "AudioStuff/Common/Math/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace SP = SignalProcessing;

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float maximumRateHz = 80.0f;
constexpr float smoothingFrequencyHz = 100.0f;
constexpr float smoothingQDb = -3.0f;

/** Adds `step` (> 0) to `value` in single precision up to `limit` times, stopping before the
    first addition whose result would reach `threshold`; returns the number of additions. The
    result is exactly that of the repeated additions, but once `value` is at least `step`, it takes
    the additions whose sums stay inside value's binade at once: on that grid each of them adds
    the same rounded step (unless the step lies exactly halfway between two grid points, where
    the rounding depends on the sum and the additions are made one by one). */
unsigned long addBelow (float& value, float step, float threshold, unsigned long limit) noexcept
{
    unsigned long done = 0;
    while (done < limit)
    {
        const float next = value + step;
        if (! (next < threshold))
            break;

        int exponent = 0;
        std::frexp (value, &exponent);
        const double top = std::ldexp (1.0, exponent);
        const double unit = std::ldexp (1.0, exponent - 24);
        const double delta = static_cast<double> (next) - static_cast<double> (value);
        const bool sameGrid = value >= step && static_cast<double> (next) <= top - unit;
        if (! sameGrid || std::fabs (static_cast<double> (step) - delta) == 0.5 * unit)
        {
            value = next;
            ++done;
            continue;
        }

        // Sums value + n delta are exact in double precision: count those inside the binade and
        // below the threshold.
        const double start = value;
        auto n = static_cast<unsigned long> (std::min ((top - unit - start) / delta, (static_cast<double> (threshold) - start) / delta));
        n = std::clamp<unsigned long> (n, 1, limit - done);
        while (n > 1 && (start + static_cast<double> (n) * delta >= static_cast<double> (threshold) || start + static_cast<double> (n) * delta > top - unit))
            --n;
        value = static_cast<float> (start + static_cast<double> (n) * delta);
        done += n;
    }
    return done;
}
} // namespace

Lfo::Lfo()
    : sharedOutput (maxBlockFrames)
    , amountBuffer (maxBlockFrames)
    , scratch (maxBlockFrames)
{
}

void Lfo::init (int numChannels, double newSampleRate)
{
    ProcessBlock::init (numChannels, newSampleRate);
    clear();
    smoother.init (numChannels, newSampleRate);
    smoother.setControlInterval (maxBlockFrames);
}

void Lfo::clear()
{
    phaseAccumulator = 0.0f;
    elapsedMs = longAgoMs;
    randomA = 0.0f;
    randomB = 0.0f;
    smoother.clear();
    smootherUnsettled = false;
}

void Lfo::processContext (MusicalContextStruct context, TransportStateStruct transport, unsigned long offsetFrames) noexcept
{
    // Beyond this range the synced positions, and the free period while stopped, are not finite.
    tempo = static_cast<float> (std::clamp (context.tempo, minimumTempo, maximumTempo));
    beatsPerSecond = 1.0 / static_cast<double> (Units::secondsPerMinute / tempo);
    numeratorWhole = static_cast<std::int64_t> (context.timeSignatureNumerator);
    startBeat = static_cast<double> (numeratorWhole) + (context.beatPosition + static_cast<double> (offsetFrames) / sampleRate * beatsPerSecond);
    isPlaying = transport.isPlaying;
}

void Lfo::process (float* output, unsigned long frames, unsigned long channel, LfoParameters parameters, const float* trigger)
{
    processUnsmoothed (output, frames, channel, parameters, trigger);
    settleSmoother (channel, output, frames);
    if (smoothingEnabled)
        smoother.process (output, frames, channel,
                          {BlockParameter::fromConstant (smoothingFrequencyHz), BlockParameter::fromConstant (smoothingQDb), BlockParameter::fromConstant (0.0f)});
}

void Lfo::processStereo (float* left, float* right, unsigned long frames, LfoParameters leftParameters, LfoParameters rightParameters)
{
    processUnsmoothed (left, frames, 0, leftParameters, nullptr);
    processUnsmoothed (right, frames, 1, rightParameters, nullptr);
    settleSmoother (0, left, frames);
    settleSmoother (1, right, frames);
    if (smoothingEnabled)
        smoother.processStereo (left, right, frames, smoothingFrequencyHz, smoothingQDb, 0.0f);
}

bool Lfo::beginStereo (float* left, float* right, unsigned long frames, LfoParameters leftParameters, LfoParameters rightParameters, BiquadSideChain& rest,
                       int firstLane)
{
    if (frames == 0 || ! smoothingEnabled)
    {
        processStereo (left, right, frames, leftParameters, rightParameters);
        return false;
    }

    processUnsmoothed (left, frames, 0, leftParameters, nullptr);
    processUnsmoothed (right, frames, 1, rightParameters, nullptr);
    settleSmoother (0, left, frames);
    settleSmoother (1, right, frames);
    BiquadSideChain first;
    first.count = 2;
    for (int channel = 0; channel < 2; ++channel)
    {
        float* output = channel == 0 ? left : right;
        smoother.lendSection (static_cast<unsigned long> (channel), smoothingFrequencyHz, smoothingQDb, 0.0f, first, channel, output);
        smoother.lendSection (static_cast<unsigned long> (channel), smoothingFrequencyHz, smoothingQDb, 0.0f, rest, firstLane + channel, output);
    }
    SignalProcessing::biquadSideChain (first, 1);
    rest.first = 1;
    rest.count = std::max (rest.count, firstLane + 2);
    return true;
}

void Lfo::finishStereo()
{
    for (unsigned long channel = 0; channel < 2; ++channel)
        smoother.clearBadMemories (channel);
}

void Lfo::processUnsmoothed (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p, const float* trigger)
{
    checkContract (frames <= maxBlockFrames, "Lfo::process: a call holds at most maxBlockFrames frames");

    if (mode == Mode::Synced && isPlaying)
        processSynced (output, frames, channel, p);
    else
        processFree (output, frames, channel, p, trigger);

    applyAmount (output, frames, p.amount);
}

void Lfo::skip (unsigned long frames, unsigned long numChannels, const LfoParameters (&parameters)[2])
{
    checkContract (frames <= maxBlockFrames, "Lfo::skip: a call holds at most maxBlockFrames frames");

    if (mode == Mode::Synced && isPlaying)
    {
        // Only the sample-and-hold keeps state here; every other shape follows the host position.
        if (shape == Shape::SampleAndHold)
            for (unsigned long channel = 0; channel < std::min<unsigned long> (numChannels, 2); ++channel)
                processSynced (scratch.getData(), frames, channel, parameters[channel]);
    }
    else if (numChannels > 0)
    {
        const float periodMs = freePeriodMs (parameters[0]);
        if (randomDrawEnabled)
            drawRandomValues (frames, periodMs, parameters[0], nullptr);
        advancePhase (frames, periodMs);
    }
    smootherUnsettled = true;
}

void Lfo::settleSmoother (unsigned long channel, const float* input, unsigned long frames)
{
    if (! smootherUnsettled || frames == 0)
        return;
    smoother.settle (channel, input[0]);
    if (channel + 1 >= static_cast<unsigned long> (channels))
        smootherUnsettled = false;
}

//==============================================================================
void Lfo::processSynced (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p) noexcept
{
    const bool sampleAndHold = shape == Shape::SampleAndHold;
    const float cycleBeats = syncLength * beatsPerWholeNote * (sampleAndHold ? 0.5f : 1.0f);
    const float stereoPhase = p.phase != nullptr ? p.phase[0] : 0.0f;
    const double beatsPerFrame = beatsPerSecond / sampleRate;
    // The block's position within the cycle, taken in double precision: a song position beyond the
    // range of a float would become infinite in single precision, and a large one would lose the
    // fraction of a cycle that is the LFO's phase. A position that is no number counts as 0.
    const double cyclePosition = std::fmod (startBeat - static_cast<double> (numeratorWhole), static_cast<double> (cycleBeats));
    const float blockStartBeat = std::isfinite (cyclePosition) ? static_cast<float> (cyclePosition) : 0.0f;
    const auto c = std::min<unsigned long> (channel, 1);

    // The shifted channel lags the other by |phase| cycles.
    float lagBeats = 0.0f;
    if (channel != 0 && stereoPhase >= 0.0f)
        lagBeats = stereoPhase * cycleBeats;
    else if (channel == 0 && stereoPhase < 0.0f)
        lagBeats = -stereoPhase * cycleBeats;

    // Without a lag between them the channels follow the same positions; every shape but the
    // sample-and-hold (which draws per channel) then gives them the same values.
    if (channel != 0 && shape != Shape::SampleAndHold && syncedFirstChannel.frames == frames && syncedFirstChannel.offset == p.offset && syncedFirstChannel.lagBeats == lagBeats)
    {
        std::copy (sharedOutput.getData(), sharedOutput.getData() + frames, output);
        return;
    }

    // First the position in the cycle, w in [0, T), for every frame: the remainder keeps the sign
    // of a negative position (pre-roll, or a lagged channel near the song start); wrapping into
    // [0, T) keeps every shape inside -1..1. Then the shape, one pass each.
    VectorMath::cyclePositions (p.offset, output, frames, beatsPerFrame, blockStartBeat, lagBeats, cycleBeats);

    switch (shape)
    {
        case Shape::Triangle:
            for (unsigned long i = 0; i < frames; ++i)
            {
                const float shifted = output[i] / cycleBeats + 0.25f; // 0.25..1.25: the remainder by 1 is exact
                const float d = shifted >= 1.0f ? shifted - 1.0f : shifted;
                output[i] = (d > 0.5f ? 1.0f - d : d) * 4.0f - 1.0f;
            }
            break;
        case Shape::SawUp:
            for (unsigned long i = 0; i < frames; ++i)
                output[i] = 2.0f * (output[i] / cycleBeats) - 1.0f;
            break;
        case Shape::SawDown:
            for (unsigned long i = 0; i < frames; ++i)
                output[i] = 2.0f * (1.0f - output[i] / cycleBeats) - 1.0f;
            break;
        case Shape::Square:
            for (unsigned long i = 0; i < frames; ++i)
                output[i] = output[i] <= cycleBeats * 0.5f ? 1.0f : -1.0f;
            break;
        case Shape::SampleAndHold:
            for (unsigned long i = 0; i < frames; ++i)
            {
                if (output[i] > cycleBeats * 0.5f)
                {
                    wasAboveHalf[c] = true;
                }
                else if (wasAboveHalf[c])
                {
                    // A new cycle began: one channel draws, the other takes over its value.
                    wasAboveHalf[c] = false;
                    if (channels < 2)
                        heldValue[c] = randomValue();
                    else if (stereoPhase >= 0.0f)
                        heldValue[c] = c == 0 ? randomValue() : heldValue[0];
                    else
                        heldValue[c] = c == 1 ? randomValue() : heldValue[1];
                }
                output[i] = heldValue[c];
            }
            break;
        case Shape::Sine:
        default:
            for (unsigned long i = 0; i < frames; ++i)
                output[i] = twoPi * (output[i] / cycleBeats);
            SP::sin (output, output, frames);
            break;
    }

    syncedFirstChannel = {};
    if (channel == 0)
    {
        std::copy (output, output + frames, sharedOutput.getData());
        syncedFirstChannel = {frames, p.offset, lagBeats};
    }
}

//==============================================================================
void Lfo::processFree (float* output, unsigned long frames, unsigned long channel, const LfoParameters& p, const float* trigger) noexcept
{
    const float* retrigger = mode == Mode::Retrigger ? trigger : nullptr;

    if (channel == 0)
    {
        const float periodMs = freePeriodMs (p);
        if (randomDrawEnabled)
            drawRandomValues (frames, periodMs, p, retrigger);

        makePhaseRamp (output, frames, periodMs, retrigger);
        std::copy (output, output + frames, sharedOutput.getData());
    }

    // Stereo phase: the shifted channel's phase moves by phase[i] cycles (+1 keeps it positive).
    // The other channels start from channel 0's unshifted ramp.
    const float stereoPhase = p.phase != nullptr ? p.phase[0] : 0.0f;
    const bool shifted = p.phase != nullptr && ((channel != 0 && stereoPhase >= 0.0f) || (channel == 0 && stereoPhase < 0.0f));
    if (shifted)
        VectorMath::shiftedFractions (channel == 0 ? output : sharedOutput.getData(), p.phase, 1.0f, output, frames);
    else if (channel != 0)
    {
        std::copy (sharedOutput.getData(), sharedOutput.getData() + frames, output);
    }

    shapeFreePhase (output, frames, channel);
}

float Lfo::freePeriodMs (const LfoParameters& p) const noexcept
{
    if (mode == Mode::Synced) // host stopped: free at the tempo's rate
        return Units::secondsPerMinute / tempo * Units::millisecondsPerSecond * syncLength * beatsPerWholeNote;

    const float rate = p.rate != nullptr ? p.rate[0] : 0.0f;
    return Units::millisecondsPerSecond / std::max (minimumRate, std::min (rate, maximumRateHz));
}

void Lfo::drawRandomValues (unsigned long frames, float periodMs, const LfoParameters& p, const float* trigger) noexcept
{
    const float halfPeriodMs = periodMs * 0.5f;
    const auto msPerFrame = static_cast<float> (1000.0 / sampleRate);
    const float stereoPhase = p.phase != nullptr ? p.phase[0] : 0.0f;
    const float followMs = std::fabs (stereoPhase) * periodMs;

    for (unsigned long i = 0; i < frames; ++i)
    {
        if (trigger == nullptr && msPerFrame > 0.0f)
        {
            // Frames on which only the timer moves: below the draw and, while the following side
            // still differs from the leading one, below the hand-over.
            const bool handOverPending = stereoPhase > 0.0f ? randomB != randomA : (stereoPhase < 0.0f && randomA != randomB);
            const float next = handOverPending ? std::min (followMs, halfPeriodMs) : halfPeriodMs;
            i += addBelow (elapsedMs, msPerFrame, next, frames - i);
            if (i == frames)
                break;
        }

        if (trigger != nullptr && trigger[i] > 0.0f)
            elapsedMs = halfPeriodMs;

        elapsedMs += msPerFrame;

        // The leading side draws every half period; the following side takes the leader's value
        // |phase| periods after the draw.
        if (stereoPhase > 0.0f)
        {
            if (elapsedMs >= followMs)
                randomB = randomA;
            if (elapsedMs >= halfPeriodMs)
            {
                randomA = randomValue();
                elapsedMs -= halfPeriodMs;
            }
        }
        else if (stereoPhase < 0.0f)
        {
            if (elapsedMs >= followMs)
                randomA = randomB;
            if (elapsedMs >= halfPeriodMs)
            {
                randomB = randomValue();
                elapsedMs -= halfPeriodMs;
            }
        }
        else if (elapsedMs >= halfPeriodMs)
        {
            randomA = randomB = randomValue();
            elapsedMs -= halfPeriodMs;
        }
    }
}

void Lfo::advancePhase (unsigned long frames, float periodMs) noexcept
{
    if (frames == 0)
        return;
    // The last value of the ramp makePhaseRamp would write, computed alone.
    const auto increment = static_cast<float> ((periodMs > 0.0f ? 1.0 / (periodMs * 0.001) : 0.0) / sampleRate);
    float last = phaseAccumulator + static_cast<float> (frames - 1) * increment;
    SP::frac (&last, 1);
    const float next = last + increment;
    phaseAccumulator = next - std::trunc (next);
}

void Lfo::makePhaseRamp (float* output, unsigned long frames, float periodMs, const float* trigger) noexcept
{
    const auto increment = static_cast<float> ((periodMs > 0.0f ? 1.0 / (periodMs * 0.001) : 0.0) / sampleRate);

    if (trigger != nullptr)
    {
        // A non-zero trigger frame is 0 and the ramp continues from there.
        float base = phaseAccumulator;
        unsigned long restart = 0;
        for (unsigned long i = 0; i < frames; ++i)
        {
            if (trigger[i] != 0.0f)
            {
                base = 0.0f;
                restart = i;
            }
            output[i] = base + static_cast<float> (i - restart) * increment;
        }
        SP::frac (output, frames);
    }
    else
    {
        VectorMath::wrappedRamp (phaseAccumulator, increment, output, frames);
    }

    if (frames > 0)
    {
        const float next = output[frames - 1] + increment;
        phaseAccumulator = next - std::trunc (next);
    }
}

void Lfo::shapeFreePhase (float* output, unsigned long frames, unsigned long channel) noexcept
{
    switch (shape)
    {
        case Shape::Triangle:
            SP::mul_s_add_s (output, -1.0f, 1.0f, scratch.getData(), frames);
            SP::min_compare (output, scratch.getData(), output, frames);
            SP::mul_s_add_s (output, 4.0f, -1.0f, output, frames);
            break;
        case Shape::SawUp:
            SP::mul_s_add_s (output, 2.0f, -1.0f, output, frames);
            break;
        case Shape::SawDown:
            SP::mul_s_add_s (output, -2.0f, 1.0f, output, frames);
            break;
        case Shape::Square:
            SP::limit (output, 0.5f, -1.0f, output, frames); // -1 from half a cycle on, +1 before
            break;
        case Shape::SampleAndHold:
            SP::fill (output, channel == 0 ? randomA : randomB, frames);
            break;
        case Shape::Sine:
        default:
            VectorMath::sinOfAffine (output, twoPi, -0.5f * std::numbers::pi_v<float>, output, frames);
            break;
    }
}

void Lfo::applyAmount (float* output, unsigned long frames, const float* amount) noexcept
{
    // Without an amount the factor is 1, squared or not.
    if (amount == nullptr)
        return;

    float* gain = amountBuffer.getData();
    SP::mul_s (amount, 1.0f / Units::percentPerWhole, gain, frames);

    if (squareAmount)
        SP::powTwo (gain, frames);

    SP::mul (output, gain, output, frames);
}

float Lfo::randomValue() noexcept
{
    return static_cast<float> (2.0 * (static_cast<double> (random->next()) * (1.0 / Units::twoToThe31)) - 1.0);
}
