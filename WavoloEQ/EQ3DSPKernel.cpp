#include "WavoloEQ/EQ3DSPKernel.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/VectorMath.h"
#include "AudioStuff/Common/Parameters/FirstLFODestinations.h"
#include "AudioStuff/Common/Parameters/LFODestinations.h"
#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/EQ3ParameterList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

using namespace EQ3Parameter;

namespace
{
/** The UI value of an immediate parameter as a whole number (half away from zero); NaN gives 0. */
int32_t rounded (float value) noexcept
{
    if (std::isnan (value))
        return 0;
    constexpr float largestWholeValue = 1.0e6f; // far beyond any choice or count, well within int32_t
    return static_cast<int32_t> (std::clamp (std::round (value), -largestWholeValue, largestWholeValue));
}

/** True when all `frames` values are 0. */
bool isZero (const float* values, unsigned long frames) noexcept
{
    return frames > 0 && values[0] == 0.0f && VectorMath::isUniform (values, frames);
}

/** Note numbers to frequencies in place, clamped to lowest..highest (which the defaults leave as
    they are). A value that holds over the block (no ramp, no modulation) is converted once. */
void toFrequencies (float* values, unsigned long frames, float lowest = 0.0f, float highest = std::numeric_limits<float>::infinity()) noexcept
{
    const unsigned long converted = frames > 0 && VectorMath::isUniform (values, frames) ? 1 : frames;
    NoteDomain::toFrequencies (values, converted);
    SignalProcessing::clip (values, lowest, highest, values, converted);
    if (converted < frames)
        SignalProcessing::fill (values, values[0], frames);
}
/** The LFO mode of a sync mode choice: the parameter's sync modes are not the LFO's. */
int32_t lfoModeOf (int32_t choice) noexcept
{
    return static_cast<int32_t> (choice == static_cast<int32_t> (SyncMode::synced) ? Lfo::Mode::Synced : Lfo::Mode::Free);
}

/** The LFO shape of a type choice; values outside the shapes give the sine. */
int32_t lfoShapeOf (int32_t choice) noexcept
{
    const bool isShape = choice > static_cast<int32_t> (Lfo::Shape::Sine) && choice <= static_cast<int32_t> (Lfo::Shape::SampleAndHold);
    return isShape ? choice : static_cast<int32_t> (Lfo::Shape::Sine);
}

/** The cycle length in quarter notes of a sync rate choice, clamped to the rate list. */
float syncLengthOf (int32_t choice) noexcept
{
    return static_cast<float> (ParameterTemplates::syncRateLengths[static_cast<std::size_t> (std::clamp (choice, 0, ParameterTemplates::numSyncRates - 1))]);
}

/** An LFO's output spans -amount..+amount; the amounts are percentages. */
constexpr float maxAmountPercent = 100.0f;

/** Randomise draws the band gains at or below 0 dB down to this (a mute in all but name) and the
    crossovers within these ranges. */
constexpr float lowestRandomGainDb = -60.0f;
constexpr float lowestRandomLowCrossoverHz = 50.0f, randomLowCrossoverSpanHz = 450.0f;
constexpr float lowestRandomHighCrossoverHz = 2000.0f, randomHighCrossoverSpanHz = 16000.0f;

/** Crossovers stay below the Nyquist frequency (at most rate / 2.1) and at most 18 kHz. */
constexpr double crossoverRateDivisor = 2.1;
constexpr double highestCrossoverHz = 18000.0;
constexpr float lowestCrossoverHz = 20.0f;
} // namespace

void EQ3DSPKernel::LfoSettings::applyTo (Lfo& lfo) const noexcept
{
    lfo.setMode (static_cast<Lfo::Mode> (mode.load (std::memory_order_relaxed)));
    lfo.setShape (static_cast<Lfo::Shape> (shape.load (std::memory_order_relaxed)));
    lfo.setSyncLength (syncLength.load (std::memory_order_relaxed));
}

EQ3DSPKernel::LfoLane::LfoLane (const LfoIndices& parameterIndices, std::unique_ptr<ModulationDestinationGroup> destinationGroup, Control rate, Control amount)
    : indices (parameterIndices)
    , group (std::move (destinationGroup))
    , rateControl (rate)
    , amountControl (amount)
{
}

bool EQ3DSPKernel::LfoLane::update (unsigned long index, int32_t value) noexcept
{
    if (index == indices.syncMode)
        settings.mode.store (lfoModeOf (value), std::memory_order_relaxed);
    else if (index == indices.syncRate)
        settings.syncLength.store (syncLengthOf (value), std::memory_order_relaxed);
    else if (index == indices.type)
        settings.shape.store (lfoShapeOf (value), std::memory_order_relaxed);
    else if (index == indices.destination)
        // Destinations outside the group would index past it: they select "None".
        destination.store ((value >= 0 && static_cast<std::size_t> (value) < group->destinations.size()) ? value : 0, std::memory_order_relaxed);
    else
        return false;
    return true;
}

EQ3DSPKernel::EQ3DSPKernel()
    : parameterBuffers (count)
    , lanes{LfoLane{lfoAIndices, std::make_unique<FirstLFODestinations>(), controlCount, controlCount},
            LfoLane{lfoBIndices, std::make_unique<LFODestinations>(), lfoBRateControl, lfoBAmountControl}}
{
    allocParameters (std::make_unique<EQ3ParameterList>());

    // Both LFOs draw from the kernel's one sequence, in the order they run.
    for (auto& lane : lanes)
        lane.lfo.useRandomSource (getSignalRandom());

    // A destination's index in either group is its Destination choice.
    for (auto& lane : lanes)
        for (std::size_t index = 0; index < lane.group->destinations.size(); ++index)
            if (const auto control = controlOf (static_cast<Destination> (index)); control != controlCount)
                lane.group->destinations[index].buffer = controlWork[1][control].getData();

    initParameters();
}

//==============================================================================
void EQ3DSPKernel::setup()
{
    equaliser.init (channels, sampleRate);
    equaliser.setControlInterval (64);

    for (auto& lane : lanes)
    {
        lane.lfo.init (channels, sampleRate);
        lane.lfo.clear();
        lane.lfo.setSmoothingEnabled (true);
        lane.lfo.setSquareAmount (false);
        lane.settings.applyTo (lane.lfo);
    }

    // The frequency limit follows the rate.
    for (auto& channel : channelBands)
        channel.crossoverHz = {};
}

float EQ3DSPKernel::CrossoverConversion::convert (float note, float limit) noexcept
{
    if (note != lastNote)
    {
        lastNote = note;
        lastHz = note;
        toFrequencies (&lastHz, 1, lowestCrossoverHz, limit);
    }
    return lastHz;
}

void EQ3DSPKernel::clear()
{
    // The LFOs start again at their phase. The filters keep their memories: emptied, they would
    // add a jump of their own to the change of coefficients while audio plays.
    for (auto& lane : lanes)
        lane.lfo.clear();
}

void EQ3DSPKernel::updateParameter (unsigned long index, float value)
{
    const auto v = rounded (value);
    if (index >= OutputLow && index < OutputLow + bandCount)
    {
        bandBus[index - OutputLow].store (v, std::memory_order_relaxed);
        return;
    }
    for (auto& lane : lanes)
        if (lane.update (index, v))
            return;
}

float EQ3DSPKernel::getFineTunedRandomize (const std::map<int, float>& chosen, int index, float value)
{
    switch (index)
    {
        case GainLow:
        case GainMid:
        case GainHigh:
            return std::clamp (value, lowestRandomGainDb, 0.0f);
        case LowFrequency:
            return lowestRandomLowCrossoverHz + randomLowCrossoverSpanHz * randomPosition();
        case HighFrequency:
            return lowestRandomHighCrossoverHz + randomHighCrossoverSpanHz * randomPosition();
        default:
            return FilterDSPKernel::getFineTunedRandomize (chosen, index, value);
    }
}

//==============================================================================
void EQ3DSPKernel::process (unsigned long frames, unsigned long offset, long bus)
{
    FilterDSPKernel::process (frames, offset, bus);

    // Only the main bus runs the LFOs, so only it hands them the host position.
    if (bus == 0)
    {
        for (auto& lane : lanes)
            lane.settings.applyTo (lane.lfo);
        getParameters()->checkOutBuffers (frames, &parameterBuffers);
        for (auto& lane : lanes)
            lane.lfo.processContext (musicalContext, transportState, offset);
    }

    if (channels <= 0)
        return;

    if (bus == 0)
        processMainBus (frames, offset);
    else
        processAuxiliaryBus (frames, offset, bus);
}

void EQ3DSPKernel::processAuxiliaryBus (unsigned long frames, unsigned long offset, long bus)
{
    if (bus < 0 || static_cast<std::size_t> (bus) >= outputBuses.size())
        return;

    const auto numChannels = std::min<std::size_t> (static_cast<std::size_t> (channels), maxChannels);
    for (std::size_t c = 0; c < numChannels; ++c)
    {
        auto* output = outputBuses[static_cast<std::size_t> (bus)][c];
        if (output == nullptr)
            continue;

        output += offset;
        // Mutes act on the main output only. The first band routed here is added to silence in
        // the same pass that writes it (band + 0 is 0 + band, bit for bit).
        bool written = false;
        for (std::size_t band = 0; band < bandCount; ++band)
        {
            if (bandBus[band].load (std::memory_order_relaxed) != bus)
                continue;
            const auto* signal = channelBands[c].bands[band].getData();
            if (written)
                SignalProcessing::add (output, signal, output, frames);
            else
                SignalProcessing::add_s (signal, 0.0f, output, frames);
            written = true;
        }
        if (! written)
            SignalProcessing::clear (output, frames);
    }
}

void EQ3DSPKernel::processMainBus (unsigned long frames, unsigned long offset)
{
    // Each step runs for every channel before the next, so that each LFO and the equaliser can
    // work on both channels at once.
    MainSlice slice;
    slice.frames = frames;
    slice.offset = offset;
    slice.numChannels = std::min<std::size_t> (static_cast<std::size_t> (channels), maxChannels);
    for (auto& lane : lanes)
    {
        lane.chosen = lane.destination.load (std::memory_order_relaxed);
        lane.target = controlOf (static_cast<Destination> (lane.chosen));
    }
    prepareControls (slice);
    for (auto& lane : lanes)
        prepareLane (lane, slice);

    // First what acts from the first frame: the LFOs' meters, LFO B's rate and the crossovers.
    for (auto& lane : lanes)
        startLane (lane, slice);
    prepareEqualiser (slice);
    publishModulatedCrossovers (slice);
    splitBands (slice);

    // Then what follows every frame: the gains and LFO B's amount.
    for (auto& lane : lanes)
        modulateEveryFrame (lane, slice);
    writeMainOutput (slice);
}

void EQ3DSPKernel::prepareControls (MainSlice& slice)
{
    static constexpr std::array<unsigned long, controlCount> sources{LowFrequency, HighFrequency, GainLow, GainMid, GainHigh, LfoBFreeRate, LfoBAmount};
    auto& p = parameterBuffers;

    // Every channel works on its own copy of the controls that change within the slice (an LFO's
    // destination, the crossovers); the others are read from the parameter buffers. Of a control
    // that acts from its first frame only that frame is worked out.
    ControlBuffers* copies[maxChannels] = {&controlWork[slice.numChannels == 2 ? 0 : 1], &controlWork[1]};
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        auto& channel = slice.channel[c];
        // The equaliser reads the host's input; no input bus reads as silence.
        const auto* input = inputBuses.empty() ? nullptr : inputBuses[0][c];
        channel.input = input != nullptr ? input + slice.offset : zeros.getData();

        for (std::size_t k = 0; k < controlCount; ++k)
        {
            const auto control = static_cast<Control> (k);
            const bool isTarget = std::ranges::any_of (lanes, [control] (const LfoLane& lane)
                                                       { return lane.target == control; });
            if (isTarget || readsFirstFrameOnly (control))
            {
                channel.controls[k] = (*copies[c])[k].getData();
                // Mostly the first frame only: one value, not worth a library call.
                if (const auto n = usedFrames (control, slice.frames); n == 1)
                    channel.controls[k][0] = p[sources[k]][0];
                else
                    std::copy_n (p[sources[k]], n, channel.controls[k]);
            }
            else
                channel.controls[k] = p[sources[k]];
        }
    }
}

void EQ3DSPKernel::prepareLane (LfoLane& lane, const MainSlice& slice)
{
    auto& p = parameterBuffers;
    // The amounts are limited to 0..100; the parameter buffers hold values within their ranges
    // already, so only a modulated copy needs the limit. An LFO whose amount stays 0 over the
    // slice moves nothing: it only keeps time (Lfo::skip); its amount is its own unless an active
    // earlier LFO drives it.
    lane.idle = holdsZero (lane.indices.amount, slice.frames) && ! isMovedBefore (lane, lane.amountControl, true);
    lane.firstFrame = {};

    // An LFO drops its stereo phase while it drives another one's rate.
    const bool drivesRate = std::ranges::any_of (lanes, [&lane] (const LfoLane& other)
                                                 { return other.rateControl != controlCount && other.rateControl == lane.target; });
    const auto* phase = drivesRate ? zeros.getData() : p[lane.indices.phase];
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        const auto* rate = lane.rateControl == controlCount ? p[lane.indices.freeRate] : slice.channel[c].controls[lane.rateControl];
        lane.parameters[c] = {rate, p[lane.indices.offset], phase, nullptr};
    }
}

void EQ3DSPKernel::startLane (LfoLane& lane, MainSlice& slice)
{
    // On two channels, an active LFO leaves the smoothing of its other frames to run in the
    // steps of the equaliser's split, whose latency hides that of the smoother.
    auto& output = lane.output;
    lane.smoothingPending = false;
    if (lane.idle) // its outputs are not read
        lane.lfo.skip (slice.frames, slice.numChannels, lane.parameters);
    else if (slice.numChannels == 2)
        lane.smoothingPending = lane.lfo.beginStereo (output[0].getData(), output[1].getData(), slice.frames, lane.parameters[0], lane.parameters[1], slice.smoothing,
                                                      slice.smoothing.count);
    else
        lane.lfo.process (output[0].getData(), slice.frames, 0, lane.parameters[0], nullptr);

    for (std::size_t c = 0; c < slice.numChannels && slice.frames > 0; ++c)
    {
        if (! lane.idle)
        {
            const float amount = firstFrameAmount (lane, slice, c);
            SignalProcessing::mul (output[c].getData(), &amount, &lane.firstFrame[c], 1);
        }
        writeFeedback (lane.indices.meter, c, lane.firstFrame[c] / maxAmountPercent);
        lane.modulate (&lane.firstFrame[c], 1, slice.channel[c].controls, Frames::first);
    }
}

void EQ3DSPKernel::prepareEqualiser (MainSlice& slice)
{
    const auto limit = static_cast<float> (static_cast<int> (std::min (sampleRate / crossoverRateDivisor, highestCrossoverHz)));
    auto& p = parameterBuffers;
    for (std::size_t c = 0; c < slice.numChannels && slice.frames > 0; ++c)
    {
        auto& control = slice.channel[c].controls;
        for (auto k : {lowFrequencyControl, highFrequencyControl})
            control[k][0] = channelBands[c].crossoverHz[k].convert (control[k][0], limit);
        // A gain no LFO moves is the parameter's own buffer, which may be known to hold.
        const auto gain = [&p, &control] (Control k, unsigned long source)
        { return control[k] == p[source] && p.holds (source) ? BlockParameter::fromHeld (control[k]) : BlockParameter::fromPerFrame (control[k]); };
        slice.channel[c].equaliserControls = {BlockParameter::fromConstant (control[lowFrequencyControl][0]), BlockParameter::fromConstant (control[highFrequencyControl][0]),
                                              gain (lowGainControl, GainLow), gain (midGainControl, GainMid), gain (highGainControl, GainHigh)};
    }
}

void EQ3DSPKernel::publishModulatedCrossovers (const MainSlice& slice) noexcept
{
    for (const auto& crossover : {std::pair{lowFrequencyControl, LowFrequency}, std::pair{highFrequencyControl, HighFrequency}})
    {
        const auto k = crossover.first;
        const auto parameter = crossover.second;
        const bool moved = std::any_of (lanes.begin(), lanes.end(), [k] (const LfoLane& lane)
                                        { return lane.target == k && ! lane.idle; });
        const auto hz = moved && slice.numChannels > 0 ? channelBands[0].crossoverHz[static_cast<std::size_t> (k)].lastHz : std::numeric_limits<float>::quiet_NaN();
        writeFeedback (parameter, 0, hz);
    }
}

void EQ3DSPKernel::splitBands (MainSlice& slice)
{
    // One channel is split and summed in one go by writeMainOutput.
    if (slice.numChannels != 2)
        return;

    auto& [left, right] = slice.channel;
    equaliser.splitStereo (left.input, right.input, slice.frames, left.equaliserControls, right.equaliserControls, channelBands[0].bandOutputs(), channelBands[1].bandOutputs(),
                           slice.smoothing.count > 0 ? &slice.smoothing : nullptr);
    for (auto& lane : lanes)
        if (lane.smoothingPending)
            lane.lfo.finishStereo();
}

void EQ3DSPKernel::modulateEveryFrame (LfoLane& lane, MainSlice& slice)
{
    const bool amountIsModulated = isMovedBefore (lane, lane.amountControl, false);
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        auto& controls = slice.channel[c].controls;
        if (amountIsModulated)
            SignalProcessing::clip (controls[lane.amountControl], 0.0f, maxAmountPercent, controls[lane.amountControl], slice.frames);
        // Only a control that follows every frame reads the output past its first frame.
        if (lane.target == controlCount || readsFirstFrameOnly (lane.target))
            continue;
        auto* output = lane.output[c].getData();
        const auto* amount = lane.amountControl == controlCount ? parameterBuffers[lane.indices.amount] : controls[lane.amountControl];
        if (const auto& bound = lane.group->destinations[static_cast<std::size_t> (lane.chosen)]; ! lane.idle && ! bound.isLog)
        {
            // The amount and the destination's scale in one pass, rounded as the two passes of
            // the general case round.
            SignalProcessing::mul_mul_s_add (output, amount, bound.amount, controls[lane.target], controls[lane.target], slice.frames);
            continue;
        }
        if (! lane.idle)
            SignalProcessing::mul (output, amount, output, slice.frames);
        lane.modulate (output, slice.frames, controls, Frames::all);
    }
}

void EQ3DSPKernel::writeMainOutput (MainSlice& slice)
{
    const auto frames = slice.frames;
    // With every band on the main output and none muted, the main output is the equaliser's own
    // sum, written there at once (the split has read the input, which may share its memory).
    bool wholeSum = true;
    for (std::size_t band = 0; band < bandCount; ++band)
        wholeSum = wholeSum && bandBus[band].load (std::memory_order_relaxed) == 0 && holdsZero (MuteLow + band, frames);
    float* sums[maxChannels] = {channelBands[0].sum.getData(), channelBands[1].sum.getData()};
    for (std::size_t c = 0; c < slice.numChannels && wholeSum; ++c)
        if (auto* output = outputBuses.empty() ? nullptr : outputBuses[0][c]; output != nullptr)
            sums[c] = output + slice.offset;

    auto& [left, right] = slice.channel;
    if (slice.numChannels == 2)
    {
        equaliser.finishStereo (sums[0], sums[1], frames, left.equaliserControls, right.equaliserControls, channelBands[0].bandOutputs(), channelBands[1].bandOutputs());
    }
    else if (slice.numChannels == 1)
    {
        if (sums[0] != left.input)
            std::copy_n (left.input, frames, sums[0]);
        equaliser.process (sums[0], frames, 0, left.equaliserControls);
        const std::array<const float*, bandCount> mono{equaliser.getLowBand(), equaliser.getMidBand(), equaliser.getHighBand()};
        for (std::size_t band = 0; band < bandCount; ++band)
            std::copy_n (mono[band], frames, channelBands[0].bands[band].getData());
    }

    for (std::size_t c = 0; c < slice.numChannels && ! wholeSum; ++c)
        mixMainOutput (frames, slice.offset, c);
}

void EQ3DSPKernel::mixMainOutput (unsigned long frames, unsigned long offset, std::size_t c)
{
    auto* output = outputBuses.empty() ? nullptr : outputBuses[0][c];
    if (output == nullptr)
        return;

    output += offset;
    auto& channel = channelBands[c];
    // The first band mixed here, when unmuted, is added to silence in the same pass that writes
    // it (band + 0 is 0 + band, bit for bit).
    bool written = false;
    for (std::size_t band = 0; band < bandCount; ++band)
    {
        if (bandBus[band].load (std::memory_order_relaxed) != 0)
            continue;
        const bool unmuted = holdsZero (MuteLow + band, frames);
        if (! written)
        {
            written = true;
            if (unmuted)
            {
                SignalProcessing::add_s (channel.bands[band].getData(), 0.0f, output, frames);
                continue;
            }
            SignalProcessing::clear (output, frames);
        }
        // A band unmuted over the slice is added as it is (times 1 it would be the same).
        if (unmuted)
        {
            SignalProcessing::add (channel.bands[band].getData(), output, output, frames);
            continue;
        }
        // 1 when unmuted, 0 when muted, following the mute's ramp in between; `sum` is free now.
        float* gain = channel.sum.getData();
        SignalProcessing::sub (ones.getData(), parameterBuffers[MuteLow + band], gain, frames);
        SignalProcessing::mul_add (channel.bands[band].getData(), gain, output, output, frames);
    }
    if (! written)
        SignalProcessing::clear (output, frames);
}

ThreeBandsEqualizer::BandOutputs EQ3DSPKernel::ChannelBands::bandOutputs() noexcept
{
    return {bands[0].getData(), bands[1].getData(), bands[2].getData()};
}

//==============================================================================
std::span<const EQ3DSPKernel::LfoLane> EQ3DSPKernel::lanesBefore (const LfoLane& lane) const noexcept
{
    return {lanes.data(), static_cast<std::size_t> (&lane - lanes.data())};
}

bool EQ3DSPKernel::isMovedBefore (const LfoLane& lane, Control control, bool activeOnly) const noexcept
{
    return control != controlCount && std::ranges::any_of (lanesBefore (lane), [control, activeOnly] (const LfoLane& earlier)
                                                           { return earlier.target == control && ! (activeOnly && earlier.idle); });
}

float EQ3DSPKernel::firstFrameAmount (const LfoLane& lane, const MainSlice& slice, std::size_t c) noexcept
{
    if (lane.amountControl == controlCount)
        return parameterBuffers[lane.indices.amount][0];

    float amount = slice.channel[c].controls[lane.amountControl][0];
    for (const auto& earlier : lanesBefore (lane))
        if (earlier.target == lane.amountControl)
            earlier.modulate (&earlier.firstFrame[c], 1, &amount);
    SignalProcessing::clip (&amount, 0.0f, maxAmountPercent, &amount, 1);
    return amount;
}

bool EQ3DSPKernel::holdsZero (unsigned long index, unsigned long frames)
{
    auto& p = parameterBuffers;
    if (frames == 0)
        return false;
    return p.holds (index) ? p[index][0] == 0.0f : isZero (p[index], frames);
}

EQ3DSPKernel::Control EQ3DSPKernel::controlOf (Destination destination) noexcept
{
    // In the order of Destination, which is that of both destination groups.
    static constexpr std::array<Control, 8> controls{controlCount, highFrequencyControl, lowFrequencyControl, highGainControl, midGainControl, lowGainControl, lfoBRateControl, lfoBAmountControl};
    return controls[static_cast<std::size_t> (destination)];
}

bool EQ3DSPKernel::readsFirstFrameOnly (Control control) noexcept
{
    return control == lowFrequencyControl || control == highFrequencyControl || control == lfoBRateControl;
}

unsigned long EQ3DSPKernel::usedFrames (Control control, unsigned long frames) noexcept
{
    return readsFirstFrameOnly (control) ? std::min (frames, 1ul) : frames;
}

void EQ3DSPKernel::LfoLane::modulate (const float* lfoOutput, unsigned long frames, const Controls& controls, Frames which) const noexcept
{
    if (target == controlCount || readsFirstFrameOnly (target) != (which == Frames::first))
        return;
    modulate (lfoOutput, frames, controls[target]);
}

void EQ3DSPKernel::LfoLane::modulate (const float* lfoOutput, unsigned long frames, float* buffer) const noexcept
{
    const auto& bound = group->destinations[static_cast<std::size_t> (chosen)];
    const auto n = usedFrames (target, frames);
    // A log destination is modulated in the note domain: equal intervals up and down. An idle
    // LFO adds nothing, but the trip through the note domain still rounds the value.
    if (bound.isLog)
        NoteDomain::toNotes (buffer, n);
    if (! idle)
        SignalProcessing::mul_s_add (lfoOutput, bound.amount, buffer, buffer, n);
    if (bound.isLog)
        toFrequencies (buffer, n);
}

void EQ3DSPKernel::writeFeedback (unsigned long index, unsigned long channel, float value) noexcept
{
    std::atomic_ref<float> (feedbackSlots[index][channel]).store (value, std::memory_order_relaxed);
}
