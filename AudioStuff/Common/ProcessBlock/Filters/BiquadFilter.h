#pragma once

#include "AudioStuff/Common/Math/Accelerate/BiquadState.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadCoefficients.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilterParameters.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilterType.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadSideChain.h"
#include "AudioStuff/Common/ProcessBlock/MultiChannelProcessBlock.h"

#include <memory>
#include <vector>

/** A multi-channel filter of identical second-order sections in cascade. All stages and channels
    share one set of coefficients, so n stages have the response of one section raised to the n-th
    power (an n-stage low-pass falls at 12 n dB per octave). Each channel has its own memories.
    Coefficients are recomputed only when frequency, Q, gain, type or sample rate change.
    Audio thread only, except init. */
class BiquadFilter : public MultiChannelProcessBlock<BiquadFilterParameters>
{
public:
    /** A filter of `type` with room for `stageCapacity` sections per channel, of which `stages`
        run. States are created by `init`. Throws std::out_of_range when stages exceeds the capacity. */
    explicit BiquadFilter (BiquadFilterType type = BiquadFilterType::LowPass, int stageCapacity = 1, int stages = 1);

    /** Stores the channel count and rate, marks the coefficients stale when the rate changed and
        replaces every state by a fresh, silent one. Allocates: not for the audio thread. */
    void init (int numChannels, double newSampleRate) override;

    /** Silences the memories of every stage and channel. */
    void clear() override;

    /** Changes the response; a different type also clears the memories. */
    void setType (BiquadFilterType newType);

    /** The response type. */
    [[nodiscard]] BiquadFilterType getType() const noexcept { return type; }

    /** Sets how many sections run. Stages that stop running are cleared, so raising the order again
        resumes them from silence. Throws std::out_of_range when n is negative or above the capacity. */
    void setOrder (int n);

    /** The number of sections that run. */
    [[nodiscard]] int getOrder() const noexcept { return stages; }

    /** Filters one channel in place. The call is cut into sub-blocks of the control interval only
        when both frequency and Q are per-frame; otherwise the controls of its first frame hold for
        the whole call. A channel at or beyond the initialised count aborts as a broken contract. */
    void process (float* buffer, unsigned long frames, unsigned long channel, BiquadFilterParameters parameters) override;

    /** The same as process on channel 0 with `left`, then on channel 1 with `right`, with constant
        controls (a smoother's), bit for bit; the two channels' recurrences run interleaved.
        Needs two initialised channels (a broken contract aborts). */
    void processStereo (float* left, float* right, unsigned long frames, float frequency, float q, float gain);

    /** The same with per-frame controls; each null pointer stands for a constant 0. */
    void process (float* buffer, unsigned long frames, unsigned long channel, const float* frequency, const float* q, const float* gain);

    /** Sets the memories of every stage of `channel` as if the filter had long been fed `value`
        (for a filter of unity gain at DC). A channel at or beyond the initialised count aborts as
        a broken contract. */
    void settle (unsigned long channel, float value);

    /** Hands the one section of `channel` (a filter of order 1) to lane `lane` of `side`, to filter
        `buffer` with the coefficients of constant controls: the lane then computes what process
        would. The memories stay the filter's; call clearBadMemories once the lane has run, as
        process does after every call. A channel at or beyond the initialised count or an order
        other than 1 aborts as a broken contract. */
    void lendSection (unsigned long channel, float frequency, float q, float gain, BiquadSideChain& side, int lane, float* buffer);

    /** Sets to 0 the memories of `channel` that are not sane (see BiquadState). */
    void clearBadMemories (unsigned long channel);

    /** The coefficients of the last processed call, for response displays. */
    [[nodiscard]] const BiquadCoefficients& getCoefficients() const noexcept { return coefficients; }

private:
    struct StateDeleter
    {
        void operator() (BiquadState* state) const noexcept;
    };
    using StatePointer = std::unique_ptr<BiquadState, StateDeleter>;

    void updateCoefficients (float frequency, float q, float gain) noexcept;
    void processFilter (float* buffer, unsigned long frames, unsigned long channel, float frequency, float q, float gain);

    std::vector<StatePointer> states; // stage s, channel c at s * channels + c
    BiquadFilterType type;
    int stages;
    int stageCapacity;
    float lastFrequency = 0.0f;
    float lastQ = 0.0f;
    float lastGain = 0.0f;
    bool coefficientsStale = true;
    BiquadFilterType lastType;
    BiquadCoefficients coefficients;
};
