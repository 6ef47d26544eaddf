#include "WavoloEQ/EQ3DSPKernel.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/VectorMath.h"
#include "AudioStuff/Common/Parameters/FirstLFODestinations.h"
#include "AudioStuff/Common/Parameters/LFODestinations.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/EQ3ParameterList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

/** rand() scaled by 2^-31 in single precision: a position in 0..1. */
float randomPosition() noexcept
{
    return static_cast<float> (std::rand()) * 4.6566128730773926e-10f;
}

/** note (f) = 17.31234 * ln (0.1223122 * f), in place. */
void toNotes (float* values, unsigned long frames) noexcept
{
    SignalProcessing::mul_s (values, 0.1223122f, values, frames);
    SignalProcessing::log (values, values, frames);
    SignalProcessing::mul_s (values, 17.31234f, values, frames);
}

/** freq (n) = 8.175799 * e^(0.05776227 * n), in place. A value that holds over the block (no
    ramp, no modulation) is converted once. */
void toFrequencies (float* values, unsigned long frames) noexcept
{
    const unsigned long converted = frames > 0 && VectorMath::isUniform (values, frames) ? 1 : frames;
    SignalProcessing::mul_s (values, 0.05776227f, values, converted);
    SignalProcessing::exp (values, values, converted);
    SignalProcessing::mul_s (values, 8.175799f, values, converted);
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

    allocParameters (new EQ3ParameterList());

    const std::map<std::string, float*> workBuffers{
        {"HighFreq", highFrequencyWork.getData()},
        {"LowFreq", lowFrequencyWork.getData()},
        {"HighGain", highGainWork.getData()},
        {"MidGain", midGainWork.getData()},
        {"LowGain", lowGainWork.getData()},
        {"Lfo2FreeRate", lfoBRateWork.getData()},
        {"Lfo2Amount", lfoBAmountWork.getData()}};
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
}

void EQ3DSPKernel::clear()
{
}

void EQ3DSPKernel::updateParameter (unsigned long index, float value)
{
    const auto v = rounded (value);
    const auto syncLength = [] (int32_t i)
    { return static_cast<float> (ParameterTemplates::syncRateLengths[static_cast<std::size_t> (std::clamp (i, 0, ParameterTemplates::numSyncRates - 1))]); };
    // Synced is mode 0 of the parameter but mode 1 of the LFO; shapes outside 1..5 give the sine.
    const auto mode = static_cast<int32_t> (v == 0 ? Lfo::Mode::Synced : Lfo::Mode::Free);
    const auto shape = (v >= 1 && v <= 5) ? v : 0;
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
            lfoADestination.store (destination (*destinationGroups[0]), std::memory_order_relaxed);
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
            lfoBDestination.store (destination (*destinationGroups[1]), std::memory_order_relaxed);
            break;
        case LfoBType:
            lfoBSettings.shape.store (shape, std::memory_order_relaxed);
            break;
        default:
            break;
    }
}

float EQ3DSPKernel::getFineTunedRandomize (std::map<int, float> chosen, int index, float value)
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
            return FilterDSPKernel::getFineTunedRandomize (std::move (chosen), index, value);
    }
}

//==============================================================================
void EQ3DSPKernel::process (unsigned long frames, unsigned long offset, long bus)
{
    FilterDSPKernel::process (frames, offset, bus);

    if (bus == 0)
    {
        lfoASettings.applyTo (lfoA);
        lfoBSettings.applyTo (lfoB);
        getParameters()->checkOutBuffers (frames, &parameterBuffers);
    }

    lfoA.processContext (musicalContext, transportState, offset);
    lfoB.processContext (musicalContext, transportState, offset);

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
    auto& p = parameterBuffers;
    const auto destinationA = lfoADestination.load (std::memory_order_relaxed);
    const auto destinationB = lfoBDestination.load (std::memory_order_relaxed);
    // LFO A drops its stereo phase while it drives LFO B's rate.
    const auto* boundA = destinationGroups[0]->destinations[static_cast<std::size_t> (destinationA)].buffer;
    const auto* boundB = destinationGroups[1]->destinations[static_cast<std::size_t> (destinationB)].buffer;
    const auto* phaseA = boundA == lfoBRateWork.getData() ? zeros.getData() : p[LfoAPhase];

    // The controls of every channel first, then the equaliser on both channels at once. Gains an
    // LFO moves are kept per channel; the others equal their parameter buffers, which serve as
    // they are. The crossovers take effect from a call's first frame, so that value is kept.
    const auto numChannels = std::min<std::size_t> (static_cast<std::size_t> (channels), BufferList::maxChannels);
    ThreeBandsEqualizerParameters controls[BufferList::maxChannels];
    for (std::size_t c = 0; c < numChannels; ++c)
    {
        const auto* input = inputBuses.empty() ? nullptr : inputBuses[0][c];
        if (input != nullptr)
            std::copy_n (input + offset, frames, work[c].getData());
        else
            SignalProcessing::clear (work[c].getData(), frames);

        const auto crossovers = prepareControls (frames, c, phaseA, destinationA, destinationB);

        const BlockParameter gains[3] = {BlockParameter::fromPerFrame (p[GainLow]), BlockParameter::fromPerFrame (p[GainMid]), BlockParameter::fromPerFrame (p[GainHigh])};
        Buffer<float>* gainWork[3] = {&lowGainWork, &midGainWork, &highGainWork};
        controls[c] = {BlockParameter::fromConstant (crossovers.first), BlockParameter::fromConstant (crossovers.second), gains[0], gains[1], gains[2]};
        BlockParameter* controlGains[3] = {&controls[c].lowGain, &controls[c].midGain, &controls[c].highGain};
        for (std::size_t band = 0; band < 3; ++band)
        {
            if (boundA != gainWork[band]->getData() && boundB != gainWork[band]->getData())
                continue;
            // Channel 1's values stay in the bound buffer, where the editor's display reads them.
            float* kept = c + 1 < numChannels ? modulatedGains[band].getData() : gainWork[band]->getData();
            if (kept != gainWork[band]->getData())
                std::copy_n (gainWork[band]->getData(), frames, kept);
            *controlGains[band] = BlockParameter::fromPerFrame (kept);
        }
    }

    if (numChannels == 2)
    {
        equaliser.processStereo (work[0].getData(), work[1].getData(), frames, controls[0], controls[1],
                                 {bandOutput[0].getData(), bandOutput[1].getData(), bandOutput[2].getData()},
                                 {bandOutput[3].getData(), bandOutput[4].getData(), bandOutput[5].getData()});
    }
    else if (numChannels == 1)
    {
        equaliser.process (work[0].getData(), frames, 0, controls[0]);
        const float* bands[3] = {equaliser.getLowBand(), equaliser.getMidBand(), equaliser.getHighBand()};
        for (std::size_t band = 0; band < 3; ++band)
            std::copy_n (bands[band], frames, bandOutput[band].getData());
    }

    for (std::size_t c = 0; c < numChannels; ++c)
        mixMainOutput (frames, offset, c);
}

std::pair<float, float> EQ3DSPKernel::prepareControls (unsigned long frames, std::size_t c, const float* phaseA, int32_t destinationA, int32_t destinationB)
{
    auto& p = parameterBuffers;
    // Crossovers stay below the Nyquist frequency (at most rate / 2.1) and at most 18 kHz.
    const auto limit = static_cast<float> (static_cast<int> (std::min (sampleRate / 2.1, 18000.0)));

    std::copy_n (p[LowFrequency], frames, lowFrequencyWork.getData());
    std::copy_n (p[HighFrequency], frames, highFrequencyWork.getData());
    std::copy_n (p[GainLow], frames, lowGainWork.getData());
    std::copy_n (p[GainMid], frames, midGainWork.getData());
    std::copy_n (p[GainHigh], frames, highGainWork.getData());
    std::copy_n (p[LfoBFreeRate], frames, lfoBRateWork.getData());
    std::copy_n (p[LfoBAmount], frames, lfoBAmountWork.getData());

    // LFO A: -amount..+amount, at most +-100.
    auto* amountA = p[lfoAIndices.amount];
    SignalProcessing::clip (amountA, 0.0f, 100.0f, amountA, frames);
    auto* outputA = lfoOutput[c].getData();
    lfoA.process (outputA, frames, c, {p[lfoAIndices.freeRate], p[lfoAIndices.offset], phaseA, nullptr}, nullptr);
    SignalProcessing::mul (outputA, amountA, outputA, frames);
    writeMeter (lfoAIndices.meter, c, outputA[0] / 100.0f);
    modulate (*destinationGroups[0], destinationA, outputA, frames);

    // LFO B, after LFO A may have moved its rate and amount.
    SignalProcessing::clip (lfoBAmountWork.getData(), 0.0f, 100.0f, lfoBAmountWork.getData(), frames);
    auto* outputB = lfoOutput[2 + c].getData();
    lfoB.process (outputB, frames, c, {lfoBRateWork.getData(), p[lfoBIndices.offset], p[lfoBIndices.phase], nullptr}, nullptr);
    SignalProcessing::mul (outputB, lfoBAmountWork.getData(), outputB, frames);
    writeMeter (lfoBIndices.meter, c, outputB[0] / 100.0f);
    modulate (*destinationGroups[1], destinationB, outputB, frames);

    for (auto* crossover : {lowFrequencyWork.getData(), highFrequencyWork.getData()})
    {
        toFrequencies (crossover, frames);
        SignalProcessing::clip (crossover, 20.0f, limit, crossover, frames);
    }
    return {lowFrequencyWork[0], highFrequencyWork[0]};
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

void EQ3DSPKernel::modulate (const ModulationDestinationGroup& group, int32_t destination, const float* lfoOutput, unsigned long frames) noexcept
{
    const auto& target = group.destinations[static_cast<std::size_t> (destination)];
    if (target.buffer == nullptr)
        return;

    // A log destination is modulated in the note domain: equal intervals up and down.
    if (target.isLog)
        toNotes (target.buffer, frames);
    SignalProcessing::mul_s_add (lfoOutput, target.amount, target.buffer, target.buffer, frames);
    if (target.isLog)
        toFrequencies (target.buffer, frames);
}

void EQ3DSPKernel::writeMeter (unsigned long index, unsigned long channel, float value) noexcept
{
    // The editor reads the slot on its own timer.
    std::atomic_ref<float> (feedbackSlots[index][channel]).store (value, std::memory_order_relaxed);
}
