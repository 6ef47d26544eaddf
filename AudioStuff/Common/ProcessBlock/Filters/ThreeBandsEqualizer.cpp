#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <tuple>

namespace
{
ThreeBandsEqualizerParameters advanced (const ThreeBandsEqualizerParameters& p, unsigned long frames) noexcept
{
    return {p.lowFrequency.advancedBy (frames), p.highFrequency.advancedBy (frames), p.lowGain.advancedBy (frames), p.midGain.advancedBy (frames),
            p.highGain.advancedBy (frames)};
}

ThreeBandsEqualizer::BandOutputs advanced (const ThreeBandsEqualizer::BandOutputs& bands, unsigned long frames) noexcept
{
    return {bands.low + frames, bands.mid + frames, bands.high + frames};
}
} // namespace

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
        processPiece (buffer + start, std::min (capacity, frames - start), channel, advanced (parameters, start));
}

void ThreeBandsEqualizer::processStereo (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                         const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands)
{
    if (channels < 2)
        throw std::out_of_range ("ThreeBandsEqualizer::processStereo: the equaliser was initialised for fewer than two channels");

    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->setControlInterval (controlInterval);

    const auto capacity = static_cast<unsigned long> (lowBand.getCapacity());
    for (unsigned long start = 0; start < frames; start += capacity)
        processStereoPiece (left + start, right + start, std::min (capacity, frames - start), advanced (leftParameters, start),
                            advanced (rightParameters, start), advanced (leftBands, start), advanced (rightBands, start));
}

void ThreeBandsEqualizer::processStereoPiece (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                              const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands)
{
    if (path == SimdPath::scalar)
    {
        for (const auto& [buffer, parameters, bands, channel] : {std::tuple{left, &leftParameters, &leftBands, 0ul}, std::tuple{right, &rightParameters, &rightBands, 1ul}})
        {
            processPieceScalar (buffer, frames, channel, *parameters);
            std::copy (lowBand.getData(), lowBand.getData() + frames, bands->low);
            std::copy (midBand.getData(), midBand.getData() + frames, bands->mid);
            std::copy (highBand.getData(), highBand.getData() + frames, bands->high);
        }
        return;
    }

    // As on the scalar path, the crossovers hold the values of the call's first frame.
    if (frames > 0)
    {
        vectorCrossover.setCrossovers (0, leftParameters.lowFrequency.at (0), leftParameters.highFrequency.at (0));
        vectorCrossover.setCrossovers (1, rightParameters.lowFrequency.at (0), rightParameters.highFrequency.at (0));
    }
    vectorCrossover.splitStereo ({left, leftBands.low, leftBands.mid, leftBands.high}, {right, rightBands.low, rightBands.mid, rightBands.high}, frames);
    finishChannel (left, frames, leftParameters, leftBands);
    finishChannel (right, frames, rightParameters, rightBands);
}

void ThreeBandsEqualizer::processPiece (float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& p)
{
    if (path == SimdPath::scalar)
    {
        processPieceScalar (buffer, frames, channel, p);
        return;
    }

    if (frames > 0)
        vectorCrossover.setCrossovers (channel, p.lowFrequency.at (0), p.highFrequency.at (0));
    const BandOutputs bands{lowBand.getData(), midBand.getData(), highBand.getData()};
    vectorCrossover.split (channel, {buffer, bands.low, bands.mid, bands.high}, frames);
    finishChannel (buffer, frames, p, bands);
}

void ThreeBandsEqualizer::finishChannel (float* buffer, unsigned long frames, const ThreeBandsEqualizerParameters& p, const BandOutputs& bands)
{
    vectorCrossover.finishBands ({buffer, bands.low, bands.mid, bands.high}, buffer, {p.lowGain, p.midGain, p.highGain}, frames);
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
