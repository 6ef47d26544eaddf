#pragma once

#include "AudioStuff/Common/Math/Simd/SimdPath.h"
#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadCoefficients.h"
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverLanes.h"

#include "AudioStuff/Common/ProcessBlock/BlockParameter.h"

#include <array>
#include <limits>
#include <vector>

/** The vectorised work of the three-band equaliser. The sixteen crossover sections of a channel
    (four low-pass stages at the low crossover for the low band, four high-pass stages at the low
    crossover then four low-pass stages at the high crossover for the mid band, four high-pass
    stages at the high crossover for the high band) run as sixteen vector lanes, the cascades
    pipelined with fill and drain inside every call, up to two channels stepped together. Each
    section computes exactly what the scalar biquad computes, so the bands match the scalar
    filters bit for bit, and the band gains use the scalar gain block's exponential, so they match
    it bit for bit too. Audio thread only, except init. */
class VectorCrossover
{
public:
    /** Sections whose Q is `qDb` (dB, as the biquad filter takes it). */
    explicit VectorCrossover (float qDb);

    /** Creates silent memories for `numChannels` channels and selects the kernels of `path`, which
        must be a vector path this CPU supports. Allocates: not for the audio thread. */
    void init (int numChannels, double sampleRate, SimdPath path);

    /** Silences every channel's memories. */
    void clear() noexcept;

    /** Sets the two crossover frequencies (Hz) of `channel` used from its next call on;
        coefficients are recomputed only when a frequency changed. */
    void setCrossovers (unsigned long channel, float lowFrequency, float highFrequency) noexcept;

    /** One channel's signal for a call: `frames` frames of input and room for its three bands
        (before their gains). The input may not alias a band. */
    struct Bands
    {
        const float* input;
        float* low;
        float* mid;
        float* high;
    };

    /** Splits `frames` (at most maxBlockFrames) frames of one channel, below the initialised
        count (a broken contract aborts), into its three bands. */
    void split (unsigned long channel, const Bands& bands, unsigned long frames);

    /** Splits channels 0 and 1 stepped together, which costs little more than one channel, and
        runs the frames of `alongside` (when given) up to `frames` in the same steps. Needs two
        initialised channels (a broken contract aborts). */
    void splitStereo (const Bands& left, const Bands& right, unsigned long frames, BiquadSideChain* alongside = nullptr);

    /** Multiplies the three bands of `bands` by their gains (dB: a factor of 10^(gain / 20)) and
        writes their sum, (low + mid) + high, to `sum`. Rounds as the scalar gain block: a
        constant gain through the double-precision exponential, a per-frame one through the
        single-precision factor and exponential, which for a gain that holds over the call is
        worked out once (and remembered for the next calls). */
    void finishBands (const Bands& bands, float* sum, const BlockParameter (&gainsDb)[CrossoverLanes::bandCount], unsigned long frames);

    /** finishBands on channel 0 (`left`), then on channel 1 (`right`), with the same results,
        except that the factors of a per-frame gain are worked out once when both channels give
        it the same values (as an LFO without stereo phase does). */
    void finishStereoBands (const Bands& left, float* leftSum, const BlockParameter (&leftGainsDb)[CrossoverLanes::bandCount], const Bands& right, float* rightSum,
                            const BlockParameter (&rightGainsDb)[CrossoverLanes::bandCount], unsigned long frames);

private:
    /** The sections of one channel and the crossovers they were computed for. */
    struct ChannelSections
    {
        CrossoverLanes::Coefficients coefficients{};
        CrossoverLanes::State state{};
        std::vector<float> staging = std::vector<float> (CrossoverLanes::stagingSize);
        float lowFrequency = 0.0f;
        float highFrequency = 0.0f;
        bool coefficientsStale = true;
    };

    CrossoverLanes::Channel work (unsigned long channel, const Bands& bands);
    /** Sets the low-pass and high-pass roles of one crossover at `frequency`: copied from `donor`
        (the other channel's lanes made for the same frequency) when given, else worked out. */
    void setCrossover (CrossoverLanes::Coefficients& lanes, const CrossoverLanes::Coefficients* donor, float frequency, int lowPassRole,
                       int highPassRole) const noexcept;
    float decibelFactor (float gainDb, bool doublePrecision) noexcept;

    /** The per-frame dB values whose factors `perFrameFactors` holds, per band; null for none. */
    using WorkedGains = std::array<const float*, CrossoverLanes::bandCount>;
    void finishChannel (const Bands& bands, float* sum, const BlockParameter (&gainsDb)[CrossoverLanes::bandCount], unsigned long frames, WorkedGains& worked);

    /** Factors worked out for gains that held over a call, most recent first. */
    struct RememberedFactor
    {
        float gainDb = std::numeric_limits<float>::quiet_NaN(); // matches no gain until set
        bool doublePrecision = false;
        float factor = 0.0f;
    };
    std::array<RememberedFactor, 4> rememberedFactors{};

    // The factors of each band's per-frame gain in the current call (maxBlockFrames each).
    std::array<std::vector<float>, CrossoverLanes::bandCount> perFrameFactors;

    float qDb;
    float sampleRate = static_cast<float> (Units::defaultSampleRate);
    const CrossoverLanes::Kernels* kernels = nullptr;
    CrossoverLanes::StateLimits limits{};
    std::vector<ChannelSections> channels;
};
