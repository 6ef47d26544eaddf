#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"
#include "AudioStuff/Common/ProcessBlock/Mix/GainParameters.h"
#include "AudioStuff/Common/ProcessBlock/MonoProcessBlock.h"

/** Multiplies a channel by a gain given in decibels, constant or per frame. Keeps no signal state.
    Audio thread only, except construction. */
class Gain : public MonoProcessBlock<GainParameters>
{
public:
    /** Allocates the per-frame gain buffer. */
    Gain();

    /** Nothing to forget. */
    void clear() override {}

    /** Applies the gain in place. A per-frame gain is converted to linear factors frame by frame,
        a constant one once per call. */
    void process (float* buffer, unsigned long frames, GainParameters parameters) override;

    /** The same with per-frame gains in dB; null means 0 dB. */
    void process (float* buffer, unsigned long frames, const float* gainsDb);

    /** The linear factor of a constant gain in dB, as process applies it (double precision). */
    static float constantFactor (float gainDb) noexcept;

    /** The linear factor of one frame of a per-frame gain in dB, as process applies it (the
        single-precision factor and exponential). */
    static float frameFactor (float gainDb) noexcept;

private:
    Buffer<float> linearGains; // per-frame linear factors of the current call
};
