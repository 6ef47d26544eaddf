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
#include <string>

using namespace EQ3Parameter;

namespace
{
/** The UI value of an immediate parameter as a whole number (half away from zero); NaN gives 0. */
int32_t rounded (float value) noexcept
{
    if (std::isnan (value))
        return 0;
    return static_cast<int32_t> (std::clamp (std::round (value), -1.0e6f, 1.0e6f));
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
} // namespace

void EQ3DSPKernel::LfoSettings::applyTo (Lfo& lfo) const noexcept
{
    lfo.setMode (static_cast<Lfo::Mode> (mode.load (std::memory_order_relaxed)));
    lfo.setShape (static_cast<Lfo::Shape> (shape.load (std::memory_order_relaxed)));
    lfo.setSyncLength (syncLength.load (std::memory_order_relaxed));
}

EQ3DSPKernel::EQ3DSPKernel()
    : parameterBuffers (count)
{
    destinationGroups.push_back (std::make_unique<FirstLFODestinations>());
    destinationGroups.push_back (std::make_unique<LFODestinations>());

    allocParameters (std::make_unique<EQ3ParameterList>());

    // Both LFOs draw from the kernel's one sequence, in the order they run.
    lfoA.useRandomSource (getSignalRandom());
    lfoB.useRandomSource (getSignalRandom());

    auto& bound = controlWork[1];
    const std::map<std::string, float*> workBuffers{
        {"HighFreq", bound[highFrequencyControl].getData()},
        {"LowFreq", bound[lowFrequencyControl].getData()},
        {"HighGain", bound[highGainControl].getData()},
        {"MidGain", bound[midGainControl].getData()},
        {"LowGain", bound[lowGainControl].getData()},
        {"Lfo2FreeRate", bound[lfoBRateControl].getData()},
        {"Lfo2Amount", bound[lfoBAmountControl].getData()}};
    for (auto& group : destinationGroups)
        for (auto& destination : group->destinations)
            if (const auto found = workBuffers.find (destination.name); found != workBuffers.end())
                destination.buffer = found->second;

    initParameters();
}

//==============================================================================
void EQ3DSPKernel::setup()
{
    equaliser.init (channels, sampleRate);
    equaliser.setControlInterval (64);

    for (auto* lfo : {&lfoA, &lfoB})
    {
        lfo->init (channels, sampleRate);
        lfo->clear();
        lfo->setSmoothingEnabled (true);
        lfo->setSquareAmount (false);
    }

    lfoASettings.applyTo (lfoA);
    lfoBSettings.applyTo (lfoB);
    // The frequency limit follows the rate.
    crossoverHz = {};
}

float EQ3DSPKernel::CrossoverConversion::convert (float note, float limit) noexcept
{
    if (note != lastNote)
    {
        lastNote = note;
        lastHz = note;
        toFrequencies (&lastHz, 1, 20.0f, limit);
    }
    return lastHz;
}

void EQ3DSPKernel::clear()
{
}

void EQ3DSPKernel::updateParameter (unsigned long index, float value)
{
    const auto v = rounded (value);
    const auto syncLength = [] (int32_t i)
    { return static_cast<float> (ParameterTemplates::syncRateLengths[static_cast<std::size_t> (std::clamp (i, 0, ParameterTemplates::numSyncRates - 1))]); };
    // The parameter's sync modes are not the LFO's; values outside the shapes give the sine.
    const auto mode = static_cast<int32_t> (v == static_cast<int32_t> (SyncMode::synced) ? Lfo::Mode::Synced : Lfo::Mode::Free);
    const auto shape = (v > static_cast<int32_t> (Lfo::Shape::Sine) && v <= static_cast<int32_t> (Lfo::Shape::SampleAndHold)) ? v : static_cast<int32_t> (Lfo::Shape::Sine);
    // Destinations outside the group would index past it: they select "None".
    const auto destination = [v] (const ModulationDestinationGroup& group)
    { return (v >= 0 && static_cast<std::size_t> (v) < group.destinations.size()) ? v : 0; };

    switch (index)
    {
        case OutputLow:
        case OutputMid:
        case OutputHigh:
            bandBus[index - OutputLow].store (v, std::memory_order_relaxed);
            break;
        case LfoASyncMode:
            lfoASettings.mode.store (mode, std::memory_order_relaxed);
            break;
        case LfoASyncRate:
            lfoASettings.syncLength.store (syncLength (v), std::memory_order_relaxed);
            break;
        case LfoADestination:
            lfoADestination.store (destination (lfoAGroup()), std::memory_order_relaxed);
            break;
        case LfoAType:
            lfoASettings.shape.store (shape, std::memory_order_relaxed);
            break;
        case LfoBSyncMode:
            lfoBSettings.mode.store (mode, std::memory_order_relaxed);
            break;
        case LfoBSyncRate:
            lfoBSettings.syncLength.store (syncLength (v), std::memory_order_relaxed);
            break;
        case LfoBDestination:
            lfoBDestination.store (destination (lfoBGroup()), std::memory_order_relaxed);
            break;
        case LfoBType:
            lfoBSettings.shape.store (shape, std::memory_order_relaxed);
            break;
        default:
            break;
    }
}

float EQ3DSPKernel::getFineTunedRandomize (const std::map<int, float>& chosen, int index, float value)
{
    switch (index)
    {
        case GainLow:
        case GainMid:
        case GainHigh:
            return std::clamp (value, -60.0f, 0.0f);
        case LowFrequency:
            return 50.0f + 450.0f * randomPosition();
        case HighFrequency:
            return 2000.0f + 16000.0f * randomPosition();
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
        lfoASettings.applyTo (lfoA);
        lfoBSettings.applyTo (lfoB);
        getParameters()->checkOutBuffers (frames, &parameterBuffers);
        lfoA.processContext (musicalContext, transportState, offset);
        lfoB.processContext (musicalContext, transportState, offset);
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

    const auto numChannels = std::min<std::size_t> (static_cast<std::size_t> (channels), BufferList::maxChannels);
    for (std::size_t c = 0; c < numChannels; ++c)
    {
        auto* output = outputBuses[static_cast<std::size_t> (bus)][c];
        if (output == nullptr)
            continue;

        output += offset;
        SignalProcessing::clear (output, frames);
        // Mutes act on the main output only.
        for (std::size_t band = 0; band < 3; ++band)
            if (bandBus[band].load (std::memory_order_relaxed) == bus)
                SignalProcessing::add (output, bandOutput[c * 3 + band].getData(), output, frames);
    }
}

void EQ3DSPKernel::processMainBus (unsigned long frames, unsigned long offset)
{
    // Each step runs for every channel before the next, so that each LFO and the equaliser can
    // work on both channels at once.
    MainSlice slice;
    slice.frames = frames;
    slice.offset = offset;
    slice.numChannels = std::min<std::size_t> (static_cast<std::size_t> (channels), BufferList::maxChannels);
    prepareControls (slice);

    // First what acts from the first frame: the LFOs' meters, LFO B's rate and the crossovers.
    startLfoA (slice);
    startLfoB (slice);
    publishModulatedCrossovers (slice);
    splitBands (slice);

    // Then what follows every frame: the gains and LFO B's amount.
    modulateEveryFrame (slice);
    writeMainOutput (slice);
}

void EQ3DSPKernel::prepareControls (MainSlice& slice)
{
    auto& p = parameterBuffers;
    slice.destinationA = lfoADestination.load (std::memory_order_relaxed);
    slice.destinationB = lfoBDestination.load (std::memory_order_relaxed);
    slice.targetA = controlOf (lfoAGroup(), slice.destinationA);
    slice.targetB = controlOf (lfoBGroup(), slice.destinationB);

    // Every channel works on its own copy of the controls that change within the slice (an LFO's
    // destination, the crossovers); the others are read from the parameter buffers. The
    // crossovers and LFO B's rate act from their first frame only (the filters take their
    // coefficients from it, the LFO its period), so only that frame is worked out.
    ControlBuffers* copies[2] = {&controlWork[slice.numChannels == 2 ? 0 : 1], &controlWork[1]};
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        // The equaliser reads the host's input; no input bus reads as silence.
        const auto* input = inputBuses.empty() ? nullptr : inputBuses[0][c];
        slice.inputs[c] = input != nullptr ? input + slice.offset : zeros.getData();

        const unsigned long sources[controlCount] = {LowFrequency, HighFrequency, GainLow, GainMid, GainHigh, LfoBFreeRate, LfoBAmount};
        for (int control = 0; control < controlCount; ++control)
        {
            const auto k = static_cast<std::size_t> (control);
            if (control == slice.targetA || control == slice.targetB || readsFirstFrameOnly (control))
            {
                slice.controls[c][k] = (*copies[c])[k].getData();
                // Mostly the first frame only: one value, not worth a library call.
                if (const auto n = usedFrames (control, slice.frames); n == 1)
                    slice.controls[c][k][0] = p[sources[k]][0];
                else
                    std::copy_n (p[sources[k]], n, slice.controls[c][k]);
            }
            else
                slice.controls[c][k] = p[sources[k]];
        }
    }

    // Each LFO spans -amount..+amount, at most +-100. The amounts are limited to 0..100; the
    // parameter buffers hold values within their ranges already, so only a modulated copy needs
    // the limit. An LFO whose amount stays 0 over the slice moves nothing: it only keeps time
    // (Lfo::skip); LFO B's amount is its own unless an active LFO A drives it.
    slice.idleA = holdsZero (lfoAIndices.amount, slice.frames);
    slice.idleB = holdsZero (lfoBIndices.amount, slice.frames) && (slice.idleA || slice.targetA != lfoBAmountControl);

    // LFO A drops its stereo phase while it drives LFO B's rate.
    const auto* phaseA = slice.targetA == lfoBRateControl ? zeros.getData() : p[lfoAIndices.phase];
    for (auto& parameters : slice.parametersA)
        parameters = {p[lfoAIndices.freeRate], p[lfoAIndices.offset], phaseA, nullptr};
    for (std::size_t c = 0; c < slice.numChannels; ++c)
        slice.parametersB[c] = {slice.controls[c][lfoBRateControl], p[lfoBIndices.offset], p[lfoBIndices.phase], nullptr};
}

void EQ3DSPKernel::startLfoA (MainSlice& slice)
{
    // On two channels, an active LFO leaves the smoothing of its other frames to run in the
    // steps of the equaliser's split, whose latency hides that of the smoother.
    const bool stereo = slice.numChannels == 2;
    slice.smoothingA = stereo && ! slice.idleA && lfoA.beginStereo (lfoOutput[0].getData(), lfoOutput[1].getData(), slice.frames, slice.parametersA[0], slice.parametersA[1], slice.smoothing, 0);
    if (! stereo || slice.idleA)
        runLfo (lfoA, slice.idleA, slice.numChannels, slice.frames, slice.parametersA);

    const auto* amountA = parameterBuffers[lfoAIndices.amount];
    for (std::size_t c = 0; c < slice.numChannels && slice.frames > 0; ++c)
    {
        if (! slice.idleA)
            SignalProcessing::mul (lfoOutput[c].getData(), amountA, &slice.firstA[c], 1);
        writeMeter (lfoAIndices.meter, c, slice.firstA[c] / 100.0f);
        modulate (lfoAGroup(), slice.destinationA, slice.targetA, slice.idleA, &slice.firstA[c], 1, slice.controls[c], Frames::first);
    }
}

void EQ3DSPKernel::startLfoB (MainSlice& slice)
{
    const bool stereo = slice.numChannels == 2;
    slice.smoothingB = stereo && ! slice.idleB && lfoB.beginStereo (lfoOutput[2].getData(), lfoOutput[3].getData(), slice.frames, slice.parametersB[0], slice.parametersB[1], slice.smoothing, slice.smoothing.count);
    if (! stereo || slice.idleB)
        runLfo (lfoB, slice.idleB, slice.numChannels, slice.frames, slice.parametersB);

    // Crossovers stay below the Nyquist frequency (at most rate / 2.1) and at most 18 kHz.
    const auto limit = static_cast<float> (static_cast<int> (std::min (sampleRate / 2.1, 18000.0)));
    auto& p = parameterBuffers;
    for (std::size_t c = 0; c < slice.numChannels && slice.frames > 0; ++c)
    {
        auto& control = slice.controls[c];
        // LFO B's amount in the first frame, as the per-frame pass works it out.
        float amountB = control[lfoBAmountControl][0];
        if (slice.targetA == lfoBAmountControl)
            modulate (lfoAGroup(), slice.destinationA, slice.idleA, &slice.firstA[c], 1, &amountB, lfoBAmountControl);
        SignalProcessing::clip (&amountB, 0.0f, 100.0f, &amountB, 1);
        float firstB = 0.0f;
        if (! slice.idleB)
            SignalProcessing::mul (lfoOutput[2 + c].getData(), &amountB, &firstB, 1);
        writeMeter (lfoBIndices.meter, c, firstB / 100.0f);
        modulate (lfoBGroup(), slice.destinationB, slice.targetB, slice.idleB, &firstB, 1, control, Frames::first);

        for (auto k : {lowFrequencyControl, highFrequencyControl})
            control[k][0] = crossoverHz[c][k].convert (control[k][0], limit);
        // A gain no LFO moves is the parameter's own buffer, which may be known to hold.
        const auto gain = [&p, &control] (Control k, unsigned long source)
        { return control[k] == p[source] && p.holds (source) ? BlockParameter::fromHeld (control[k]) : BlockParameter::fromPerFrame (control[k]); };
        slice.equaliserControls[c] = {BlockParameter::fromConstant (control[lowFrequencyControl][0]), BlockParameter::fromConstant (control[highFrequencyControl][0]),
                                      gain (lowGainControl, GainLow), gain (midGainControl, GainMid), gain (highGainControl, GainHigh)};
    }
}

void EQ3DSPKernel::publishModulatedCrossovers (const MainSlice& slice) noexcept
{
    for (auto k : {lowFrequencyControl, highFrequencyControl})
    {
        const bool moved = (slice.targetA == k && ! slice.idleA) || (slice.targetB == k && ! slice.idleB);
        const auto hz = moved && slice.numChannels > 0 ? crossoverHz[0][static_cast<std::size_t> (k)].lastHz : std::numeric_limits<float>::quiet_NaN();
        modulatedCrossoverHz[static_cast<std::size_t> (k)].store (hz, std::memory_order_relaxed);
    }
}

void EQ3DSPKernel::splitBands (MainSlice& slice)
{
    // One channel is split and summed in one go by writeMainOutput.
    if (slice.numChannels != 2)
        return;

    equaliser.splitStereo (slice.inputs[0], slice.inputs[1], slice.frames, slice.equaliserControls[0], slice.equaliserControls[1], bandOutputsOf (0), bandOutputsOf (1),
                           slice.smoothing.count > 0 ? &slice.smoothing : nullptr);
    if (slice.smoothingA)
        lfoA.finishStereo();
    if (slice.smoothingB)
        lfoB.finishStereo();
}

void EQ3DSPKernel::modulateEveryFrame (MainSlice& slice)
{
    const auto* amountA = parameterBuffers[lfoAIndices.amount];
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        auto* outputA = lfoOutput[c].getData();
        if (! slice.idleA)
            SignalProcessing::mul (outputA, amountA, outputA, slice.frames);
        modulate (lfoAGroup(), slice.destinationA, slice.targetA, slice.idleA, outputA, slice.frames, slice.controls[c], Frames::all);
    }
    for (std::size_t c = 0; c < slice.numChannels; ++c)
    {
        auto& control = slice.controls[c];
        if (slice.targetA == lfoBAmountControl)
            SignalProcessing::clip (control[lfoBAmountControl], 0.0f, 100.0f, control[lfoBAmountControl], slice.frames);
        auto* outputB = lfoOutput[2 + c].getData();
        if (! slice.idleB)
            SignalProcessing::mul (outputB, control[lfoBAmountControl], outputB, slice.frames);
        modulate (lfoBGroup(), slice.destinationB, slice.targetB, slice.idleB, outputB, slice.frames, control, Frames::all);
    }
}

void EQ3DSPKernel::writeMainOutput (MainSlice& slice)
{
    const auto frames = slice.frames;
    // With every band on the main output and none muted, the main output is the equaliser's own
    // sum, written there at once (the split has read the input, which may share its memory).
    bool wholeSum = true;
    for (std::size_t band = 0; band < 3; ++band)
        wholeSum = wholeSum && bandBus[band].load (std::memory_order_relaxed) == 0 && holdsZero (MuteLow + band, frames);
    float* sums[2] = {work[0].getData(), work[1].getData()};
    for (std::size_t c = 0; c < slice.numChannels && wholeSum; ++c)
        if (auto* output = outputBuses.empty() ? nullptr : outputBuses[0][c]; output != nullptr)
            sums[c] = output + slice.offset;

    if (slice.numChannels == 2)
    {
        equaliser.finishStereo (sums[0], sums[1], frames, slice.equaliserControls[0], slice.equaliserControls[1], bandOutputsOf (0), bandOutputsOf (1));
    }
    else if (slice.numChannels == 1)
    {
        if (sums[0] != slice.inputs[0])
            std::copy_n (slice.inputs[0], frames, sums[0]);
        equaliser.process (sums[0], frames, 0, slice.equaliserControls[0]);
        const float* mono[3] = {equaliser.getLowBand(), equaliser.getMidBand(), equaliser.getHighBand()};
        for (std::size_t band = 0; band < 3; ++band)
            std::copy_n (mono[band], frames, bandOutput[band].getData());
    }

    for (std::size_t c = 0; c < slice.numChannels && ! wholeSum; ++c)
        mixMainOutput (frames, slice.offset, c);
}

ThreeBandsEqualizer::BandOutputs EQ3DSPKernel::bandOutputsOf (std::size_t channel) noexcept
{
    return {bandOutput[channel * 3].getData(), bandOutput[channel * 3 + 1].getData(), bandOutput[channel * 3 + 2].getData()};
}

bool EQ3DSPKernel::holdsZero (unsigned long index, unsigned long frames)
{
    auto& p = parameterBuffers;
    if (frames == 0)
        return false;
    return p.holds (index) ? p[index][0] == 0.0f : isZero (p[index], frames);
}

void EQ3DSPKernel::runLfo (Lfo& lfo, bool idle, std::size_t numChannels, unsigned long frames, const Lfo::LfoParameters (&parameters)[2])
{
    const std::size_t first = &lfo == &lfoA ? 0 : 2;
    // An idle LFO's outputs are not read.
    if (idle)
        lfo.skip (frames, numChannels, parameters);
    else if (numChannels == 2)
        lfo.processStereo (lfoOutput[first].getData(), lfoOutput[first + 1].getData(), frames, parameters[0], parameters[1]);
    else if (numChannels == 1)
        lfo.process (lfoOutput[first].getData(), frames, 0, parameters[0], nullptr);
}

void EQ3DSPKernel::mixMainOutput (unsigned long frames, unsigned long offset, std::size_t c)
{
    auto* output = outputBuses.empty() ? nullptr : outputBuses[0][c];
    if (output == nullptr)
        return;

    auto& p = parameterBuffers;
    const float* mutes[3] = {p[MuteLow], p[MuteMid], p[MuteHigh]};
    output += offset;
    SignalProcessing::clear (output, frames);
    for (std::size_t band = 0; band < 3; ++band)
    {
        if (bandBus[band].load (std::memory_order_relaxed) != 0)
            continue;
        // 1 when unmuted, 0 when muted, following the mute's ramp in between; `work` is free now.
        float* gain = work[c].getData();
        SignalProcessing::sub (ones.getData(), mutes[band], gain, frames);
        SignalProcessing::mul_add (bandOutput[c * 3 + band].getData(), gain, output, output, frames);
    }
}

int EQ3DSPKernel::controlOf (const ModulationDestinationGroup& group, int32_t destination) const noexcept
{
    const auto* bound = group.destinations[static_cast<std::size_t> (destination)].buffer;
    for (int control = 0; control < controlCount; ++control)
        if (bound != nullptr && controlWork[1][static_cast<std::size_t> (control)].getData() == bound)
            return control;
    return controlCount;
}

bool EQ3DSPKernel::readsFirstFrameOnly (int control) noexcept
{
    return control == lowFrequencyControl || control == highFrequencyControl || control == lfoBRateControl;
}

unsigned long EQ3DSPKernel::usedFrames (int control, unsigned long frames) noexcept
{
    return readsFirstFrameOnly (control) ? std::min (frames, 1ul) : frames;
}

void EQ3DSPKernel::modulate (const ModulationDestinationGroup& group, int32_t destination, int control, bool idle, const float* lfoOutput,
                             unsigned long frames, const Controls& controls, Frames which) noexcept
{
    if (control == controlCount || readsFirstFrameOnly (control) != (which == Frames::first))
        return;
    modulate (group, destination, idle, lfoOutput, frames, controls[static_cast<std::size_t> (control)], control);
}

void EQ3DSPKernel::modulate (const ModulationDestinationGroup& group, int32_t destination, bool idle, const float* lfoOutput, unsigned long frames,
                             float* buffer, int control) noexcept
{
    const auto& bound = group.destinations[static_cast<std::size_t> (destination)];
    const auto n = usedFrames (control, frames);
    // A log destination is modulated in the note domain: equal intervals up and down. An idle
    // LFO adds nothing, but the trip through the note domain still rounds the value.
    if (bound.isLog)
        NoteDomain::toNotes (buffer, n);
    if (! idle)
        SignalProcessing::mul_s_add (lfoOutput, bound.amount, buffer, buffer, n);
    if (bound.isLog)
        toFrequencies (buffer, n);
}

void EQ3DSPKernel::writeMeter (unsigned long index, unsigned long channel, float value) noexcept
{
    // The editor reads the slot on its own timer.
    std::atomic_ref<float> (feedbackSlots[index][channel]).store (value, std::memory_order_relaxed);
}
