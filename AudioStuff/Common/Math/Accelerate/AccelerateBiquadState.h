#pragma once

#include "AudioStuff/Common/BlockLimits.h"
#include "AudioStuff/Common/Math/Accelerate/BiquadState.h"

#include <cstddef>

/** Direct Form I history of one biquad section: the two previous inputs and outputs sit in
    elements 0 and 1 of each array and a block's inputs and outputs are laid out behind them,
    so one block holds at most maxBlockFrames frames. */
class AccelerateBiquadState : public BiquadState
{
public:
    /** Creates a state with both histories zeroed. */
    AccelerateBiquadState() = default;

    /** Zeroes x[-2], x[-1], y[-2] and y[-1]. */
    void clear() noexcept override;

    /** Keeps each of x[-2], x[-1], y[-2], y[-1] only when 1e-15 < |v| < 1e15; else sets it to 0. */
    void clearBadStateValue() noexcept override;

    /** Sets x[-2], x[-1], y[-2] and y[-1] to `value`. */
    void settle (float value) noexcept override;

    /** x[-2], x[-1], then the inputs of the block being processed. */
    float inputHistory[maxBlockFrames + 2] = {};

    /** y[-2], y[-1], then the outputs of the block being processed. */
    float outputHistory[maxBlockFrames + 2] = {};
};
