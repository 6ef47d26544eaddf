/*
 * Splits one or two channels into three bands and sums them back after per-band gains, on one of
 * two paths that init fixes. The scalar path copies the input into each band buffer and runs the
 * four BiquadFilters and the Gain block. The vector path hands the same work to VectorCrossover.
 * process and processStereo cut long calls into pieces no longer than the band buffers and run
 * split then finish on each piece, while splitStereo and finishStereo expose those two halves for
 * a single checked piece. Only init sets path, so every later call takes the same branch.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"

#include "AudioStuff/Common/ContractCheck.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include <algorithm>
#include <initializer_list>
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
    // The filters are given this interval on every process, processStereo and splitStereo call,
    // not here.
    controlInterval = maxBlockFrames;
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
    // Gain is initialised whichever path was chosen.
    gain.init (numChannels, newSampleRate);
}

void ThreeBandsEqualizer::clear()
{
    // Both paths are cleared whichever one init chose, so clear needs no branch on path.
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->clear();
    vectorCrossover.clear();
    gain.clear();
}

void ThreeBandsEqualizer::process (float* buffer, unsigned long frames, unsigned long channel, ThreeBandsEqualizerParameters parameters)
{
    // Pushed on every call, so a control interval changed on this block after init still reaches
    // the scalar filters before they run.
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->setControlInterval (controlInterval);

    const auto capacity = static_cast<unsigned long> (lowBand.getCapacity());
    // Each piece starts at its own offset in the buffer and in the parameters. With a capacity of
    // 512, a call of 1200 frames runs as 512, 512 and 176 frames, and the band buffers end up
    // holding only the last 176.
    for (unsigned long start = 0; start < frames; start += capacity)
        processPiece (buffer + start, std::min (capacity, frames - start), channel, advanced (parameters, start));
}

void ThreeBandsEqualizer::processStereo (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                         const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands)
{
    // Zero frames always passes the size check: only the channel count is checked, because this
    // method cuts the call into pieces itself.
    checkStereo (0);
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->setControlInterval (controlInterval);

    const auto capacity = static_cast<unsigned long> (lowBand.getCapacity());
    for (unsigned long start = 0; start < frames; start += capacity)
    {
        const auto piece = std::min (capacity, frames - start);
        const auto l = advanced (leftParameters, start), r = advanced (rightParameters, start);
        // The caller's band outputs are advanced with the piece, so over the whole call they fill
        // frame for frame alongside left and right.
        const auto lb = advanced (leftBands, start), rb = advanced (rightBands, start);
        // No side chain here: only splitStereo runs one alongside.
        splitStereoPiece (left + start, right + start, piece, l, r, lb, rb, nullptr);
        finishStereoPiece (left + start, right + start, piece, l, r, lb, rb);
    }
}

void ThreeBandsEqualizer::splitStereo (const float* left, const float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                       const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands,
                                       BiquadSideChain* alongside)
{
    // Unlike processStereo, this call is not cut into pieces, so frames must fit the band
    // capacity.
    checkStereo (frames);
    for (auto* filter : {&lowPassLow, &highPassHigh, &lowPassHigh, &highPassLow})
        filter->setControlInterval (controlInterval);
    splitStereoPiece (left, right, frames, leftParameters, rightParameters, leftBands, rightBands, alongside);
}

void ThreeBandsEqualizer::finishStereo (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                        const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands)
{
    // No control interval is set here, because finishing runs no filters.
    checkStereo (frames);
    finishStereoPiece (left, right, frames, leftParameters, rightParameters, leftBands, rightBands);
}

void ThreeBandsEqualizer::checkStereo (unsigned long frames) const noexcept
{
    checkContract (channels >= 2, "ThreeBandsEqualizer: a stereo call needs two initialised channels");
    checkContract (frames <= lowBand.getCapacity(), "ThreeBandsEqualizer: a split or finish call holds at most maxBlockFrames frames");
}

void ThreeBandsEqualizer::splitStereoPiece (const float* left, const float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                            const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands,
                                            BiquadSideChain* alongside)
{
    // The scalar path runs the channels one after the other, with separate filter state per
    // channel index, and runs the side chain only after both splits.
    if (path == SimdPath::scalar)
    {
        splitScalar (left, frames, 0, leftParameters, leftBands);
        splitScalar (right, frames, 1, rightParameters, rightBands);
        if (alongside != nullptr)
            SignalProcessing::biquadSideChain (*alongside, frames);
        return;
    }

    // As on the scalar path, the crossovers hold the values of the call's first frame.
    if (frames > 0)
    {
        // Guarded by frames > 0 so that at(0) is read only when the call has a frame; a zero-frame
        // call keeps the previous crossovers.
        vectorCrossover.setCrossovers (0, leftParameters.lowFrequency.at (0), leftParameters.highFrequency.at (0));
        vectorCrossover.setCrossovers (1, rightParameters.lowFrequency.at (0), rightParameters.highFrequency.at (0));
    }
    vectorCrossover.splitStereo ({left, leftBands.low, leftBands.mid, leftBands.high}, {right, rightBands.low, rightBands.mid, rightBands.high}, frames,
                                 alongside);
}

void ThreeBandsEqualizer::finishStereoPiece (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                                             const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands)
{
    if (path == SimdPath::scalar)
    {
        finishScalar (left, frames, leftParameters, leftBands);
        finishScalar (right, frames, rightParameters, rightBands);
        return;
    }
    // Each sum overwrites its channel's input in place, which split has already consumed.
    vectorCrossover.finishStereoBands ({left, leftBands.low, leftBands.mid, leftBands.high}, left, {leftParameters.lowGain, leftParameters.midGain, leftParameters.highGain},
                                       {right, rightBands.low, rightBands.mid, rightBands.high}, right,
                                       {rightParameters.lowGain, rightParameters.midGain, rightParameters.highGain}, frames);
}

void ThreeBandsEqualizer::processPiece (float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& p)
{
    // The object's own band buffers are used here, which is why getLowBand and the other getters
    // show the last piece processed.
    const BandOutputs bands{lowBand.getData(), midBand.getData(), highBand.getData()};
    if (path == SimdPath::scalar)
    {
        splitScalar (buffer, frames, channel, p, bands);
        finishScalar (buffer, frames, p, bands);
        return;
    }

    if (frames > 0)
        vectorCrossover.setCrossovers (channel, p.lowFrequency.at (0), p.highFrequency.at (0));
    // The vector split writes the ungained bands; finishBands then scales them and writes the sum
    // over the input.
    vectorCrossover.split (channel, {buffer, bands.low, bands.mid, bands.high}, frames);
    vectorCrossover.finishBands ({buffer, bands.low, bands.mid, bands.high}, buffer, {p.lowGain, p.midGain, p.highGain}, frames);
}

void ThreeBandsEqualizer::splitScalar (const float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& p,
                                       const BandOutputs& bands)
{
    // Each filter gets the crossover frequency, this constant Q and a constant 0 as its third
    // parameter.
    const auto q = BlockParameter::fromConstant (crossoverQDb);
    const auto flat = BlockParameter::fromConstant (0.0f);

    // The filters work in place, so each band starts as a copy of the input; the input itself
    // stays untouched until finish overwrites it.
    std::copy (buffer, buffer + frames, bands.low);
    lowPassLow.process (bands.low, frames, channel, {p.lowFrequency, q, flat});

    std::copy (buffer, buffer + frames, bands.mid);
    highPassLow.process (bands.mid, frames, channel, {p.lowFrequency, q, flat});
    // The mid band runs through two cascades in turn: high-pass at the low crossover, then
    // low-pass at the high crossover.
    lowPassHigh.process (bands.mid, frames, channel, {p.highFrequency, q, flat});

    std::copy (buffer, buffer + frames, bands.high);
    highPassHigh.process (bands.high, frames, channel, {p.highFrequency, q, flat});
}

void ThreeBandsEqualizer::finishScalar (float* buffer, unsigned long frames, const ThreeBandsEqualizerParameters& p, const BandOutputs& bands)
{
    // Each band is scaled in place, so the band buffers keep the gained bands that the getters
    // return.
    gain.process (bands.low, frames, {p.lowGain});
    gain.process (bands.mid, frames, {p.midGain});
    gain.process (bands.high, frames, {p.highGain});
    // Summed as (low + mid) + high, the same order VectorCrossover uses, so both paths round
    // alike.
    SignalProcessing::add (bands.low, bands.mid, buffer, frames);
    SignalProcessing::add (bands.high, buffer, buffer, frames);
}
