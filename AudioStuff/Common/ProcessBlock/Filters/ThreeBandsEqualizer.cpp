#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include <algorithm>
#include <initializer_list>

ThreeBandsEqualizer::ThreeBandsEqualizer()
{
    controlInterval = Buffer<float>::defaultCapacity;
}

void ThreeBandsEqualizer::init (int numChannels, double newSampleRate)
{
    ProcessBlock::init (numChannels, newSampleRate);
    path = SimdDispatch::active();
    // Only the chosen path's memories are created: the scalar filters hold 32 kB per section.
    if (path == SimdPath::scalar)
        for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
            filter->init (numChannels, newSampleRate);
    else
        vectorCrossover.init (numChannels, newSampleRate, path);
    gain.init (numChannels, newSampleRate);
}

void ThreeBandsEqualizer::clear()
{
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->clear();
    vectorCrossover.clear();
    gain.clear();
}

void ThreeBandsEqualizer::process (float* buffer, unsigned long frames, unsigned long channel, ThreeBandsEqualizerParameters parameters)
{
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->setControlInterval (controlInterval);

    const auto capacity = static_cast<unsigned long> (lowBand.getCapacity());
    for (unsigned long start = 0; start < frames; start += capacity)
    {
        const ThreeBandsEqualizerParameters piece{parameters.lowFrequency.advancedBy (start), parameters.highFrequency.advancedBy (start),
                                                  parameters.lowGain.advancedBy (start), parameters.midGain.advancedBy (start),
                                                  parameters.highGain.advancedBy (start)};
        processPiece (buffer + start, std::min (capacity, frames - start), channel, piece);
    }
}

void ThreeBandsEqualizer::processPiece (float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& p)
{
    if (path == SimdPath::scalar)
    {
        processPieceScalar (buffer, frames, channel, p);
        return;
    }

    // As on the scalar path, the crossovers hold the values of the call's first frame.
    if (frames > 0)
        vectorCrossover.setCrossovers (p.lowFrequency.at (0), p.highFrequency.at (0));

    float* low = lowBand.getData();
    float* mid = midBand.getData();
    float* high = highBand.getData();
    vectorCrossover.split (buffer, low, mid, high, frames, channel);
    applyGain (low, frames, p.lowGain);
    applyGain (mid, frames, p.midGain);
    applyGain (high, frames, p.highGain);

    SignalProcessing::add (low, mid, buffer, frames);
    SignalProcessing::add (high, buffer, buffer, frames);
}

void ThreeBandsEqualizer::applyGain (float* band, unsigned long frames, const BlockParameter& gainDb)
{
    if (gainDb.usePerFrame)
        vectorCrossover.applyDecibelGains (band, gainDb.perFrame, frames);
    else
        gain.process (band, frames, {gainDb});
}

void ThreeBandsEqualizer::processPieceScalar (float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& p)
{
    const auto q = BlockParameter::fromConstant (crossoverQDb);
    const auto flat = BlockParameter::fromConstant (0.0f);

    float* low = lowBand.getData();
    std::copy (buffer, buffer + frames, low);
    lowPassLow.process (low, frames, channel, {p.lowFrequency, q, flat});
    gain.process (low, frames, {p.lowGain});

    float* mid = midBand.getData();
    std::copy (buffer, buffer + frames, mid);
    highPassLow.process (mid, frames, channel, {p.lowFrequency, q, flat});
    lowPassHigh.process (mid, frames, channel, {p.highFrequency, q, flat});
    gain.process (mid, frames, {p.midGain});

    float* high = highBand.getData();
    std::copy (buffer, buffer + frames, high);
    highPassHigh.process (high, frames, channel, {p.highFrequency, q, flat});
    gain.process (high, frames, {p.highGain});

    SignalProcessing::add (low, mid, buffer, frames);
    SignalProcessing::add (high, buffer, buffer, frames);
}
