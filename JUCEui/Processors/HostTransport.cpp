/*
 * Turns one play-head reading per block into the kernel's musical context and transport state.
 * read() stops early without a play head or a position, and copy() writes each field the host
 * supplied, leaving the rest as they were. The beat position goes through the beat clock, which is
 * reset when neither a quarter-note position nor a sample time with a valid tempo is there.
 */
#include "JUCEui/Processors/HostTransport.h"

#include <cmath>

HostTransport::HostTransport (DSPKernel& dspKernel)
    : kernel (dspKernel)
{
}

void HostTransport::read (juce::AudioPlayHead* playHead, int frames)
{
    if (playHead == nullptr)
        return;

    if (const auto position = playHead->getPosition(); position.hasValue())
        copy (*position, frames);
}

void HostTransport::copy (const juce::AudioPlayHead::PositionInfo& position, int frames)
{
    auto& context = kernel.musicalContext;
    auto& transport = kernel.transportState;

    // A tempo of 0, a negative one or NaN would make the synced LFO positions infinite.
    const auto tempo = position.getBpm();
    // Kept as a flag because it also decides below whether a sample time may be turned into beats.
    const auto tempoIsValid = tempo.hasValue() && std::isfinite (*tempo) && *tempo > 0.0;

    if (tempoIsValid)
        context.tempo = *tempo;

    if (const auto signature = position.getTimeSignature(); signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
    {
        context.timeSignatureNumerator = static_cast<double> (signature->numerator);
        context.timeSignatureDenominator = static_cast<int64_t> (signature->denominator);
    }

    transport.isPlaying = position.getIsPlaying();
    // Uses the context's tempo, which keeps the last valid one when this block's was rejected: at
    // 120 bpm and 48000 Hz that is 120 / 60 / 48000, about 0.0000417 beats per frame.
    const auto beatsPerFrame = context.tempo / 60.0 / kernel.getSampleRate();

    if (const auto quarters = position.getPpqPosition(); quarters.hasValue())
        context.beatPosition = beatClock.blockStart (*quarters, beatsPerFrame, frames, transport.isPlaying);
    else if (const auto samples = position.getTimeInSamples(); samples.hasValue() && tempoIsValid)
        // Some hosts (Ardour through LV2) give no quarter-note position; without one the synced
        // LFOs would restart at the same place every block.
        context.beatPosition = beatClock.blockStart (static_cast<double> (*samples) / kernel.getSampleRate() * *tempo / 60.0, beatsPerFrame, frames, transport.isPlaying);
    else
        beatClock.reset();

    // Copied whether or not it fed the beat position above.
    if (const auto samples = position.getTimeInSamples(); samples.hasValue())
        transport.samplePosition = static_cast<double> (*samples);

    if (const auto loop = position.getLoopPoints(); loop.hasValue())
    {
        transport.loopStartBeat = loop->ppqStart;
        transport.loopEndBeat = loop->ppqEnd;
    }
}
