#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"
#include "AudioStuff/Common/Math/Simd/SimdPath.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilter.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadSideChain.h"
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/VectorCrossover.h"
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizerParameters.h"
#include "AudioStuff/Common/ProcessBlock/Mix/Gain.h"
#include "AudioStuff/Common/ProcessBlock/MultiChannelProcessBlock.h"

/** Splits a channel into a low, a mid and a high band at two crossover frequencies, applies a
    gain in dB to each band and sums them back. Each crossover side is a cascade of four identical
    sections with Q -1.8 dB (linear 0.8128): 48 dB per octave. The band signals of the last call
    stay readable until the next call, so the owner can route or mute bands. Crossover frequencies
    are taken from the first frame of each call; gains follow every frame. Nothing reorders the
    crossovers: a low crossover above the high one leaves the mid band nearly silent.
    `init` picks the code path from the CPU (SimdDispatch): the vector path gives the scalar
    path's bands and gains bit for bit.
    Audio thread only, except construction and init. */
class ThreeBandsEqualizer : public MultiChannelProcessBlock<ThreeBandsEqualizerParameters>
{
public:
    /** Sections in cascade on each side of each crossover. */
    static constexpr int order = 4;

    /** Q of every crossover section, in dB. */
    static constexpr float crossoverQDb = -1.8f;

    /** Allocates the zeroed band buffers. The control interval starts at maxBlockFrames frames. */
    ThreeBandsEqualizer();

    /** Stores the channel count and rate and gives both to the four crossover filters (which start
        from silence) and the gain block, on the code path SimdDispatch::active() names.
        Allocates: not for the audio thread. */
    void init (int numChannels, double newSampleRate) override;

    /** Silences the memories of the four crossover filters. */
    void clear() override;

    /** Processes one channel (below the initialised count) in place; afterwards the band buffers
        hold that channel's bands for the same frames. Calls longer than maxBlockFrames frames are worked
        through in pieces, and the bands then hold the last piece. */
    void process (float* buffer, unsigned long frames, unsigned long channel, ThreeBandsEqualizerParameters parameters) override;

    /** Where a stereo call leaves one channel's bands (after their gains): room for the call's
        frames in each. */
    struct BandOutputs
    {
        float* low;
        float* mid;
        float* high;
    };

    /** The same as `process` on channel 0 with `leftParameters`, then on channel 1 with
        `rightParameters`, except that each channel's bands go to its BandOutputs (the band
        buffers of this object are left as they were). On a vector path both channels are
        stepped together, at little more than the cost of one. Needs two initialised channels
        (a broken contract aborts). */
    void processStereo (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                        const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands);

    /** processStereo in two halves, for at most maxBlockFrames frames. splitStereo writes each channel's
        bands before their gains to its BandOutputs, reading only the crossovers of the
        parameters, and runs the frames of `alongside` (when given) up to `frames`: in the same
        steps on a vector path, after the split on the scalar path. finishStereo then applies the
        gains of the parameters to the bands and writes each channel's sum to `left` and
        `right`. Together they compute what processStereo computes. Fewer than two initialised
        channels or more frames abort as a broken contract. */
    void splitStereo (const float* left, const float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                      const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands,
                      BiquadSideChain* alongside);
    void finishStereo (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                       const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands);

    /** The low band of the last call (after its gain). */
    [[nodiscard]] const float* getLowBand() const noexcept { return lowBand.getData(); }

    /** The mid band of the last call (after its gain). */
    [[nodiscard]] const float* getMidBand() const noexcept { return midBand.getData(); }

    /** The high band of the last call (after its gain). */
    [[nodiscard]] const float* getHighBand() const noexcept { return highBand.getData(); }

    /** The code path chosen by the last init. */
    [[nodiscard]] SimdPath getPath() const noexcept { return path; }

private:
    void checkStereo (unsigned long frames) const noexcept;
    void processPiece (float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& parameters);
    void splitScalar (const float* buffer, unsigned long frames, unsigned long channel, const ThreeBandsEqualizerParameters& parameters, const BandOutputs& bands);
    void finishScalar (float* buffer, unsigned long frames, const ThreeBandsEqualizerParameters& parameters, const BandOutputs& bands);
    void splitStereoPiece (const float* left, const float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                           const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands,
                           BiquadSideChain* alongside);
    void finishStereoPiece (float* left, float* right, unsigned long frames, const ThreeBandsEqualizerParameters& leftParameters,
                            const ThreeBandsEqualizerParameters& rightParameters, const BandOutputs& leftBands, const BandOutputs& rightBands);

    Buffer<float> lowBand;
    Buffer<float> midBand;
    Buffer<float> highBand;
    BiquadFilter lowPassLow{BiquadFilterType::LowPass, order, order};    // makes the low band
    BiquadFilter highPassHigh{BiquadFilterType::HighPass, order, order}; // makes the high band
    BiquadFilter lowPassHigh{BiquadFilterType::LowPass, order, order};   // upper edge of the mid band
    BiquadFilter highPassLow{BiquadFilterType::HighPass, order, order};  // lower edge of the mid band
    Gain gain;
    VectorCrossover vectorCrossover{crossoverQDb}; // the same four filters on the vector path
    SimdPath path = SimdPath::scalar;
};
