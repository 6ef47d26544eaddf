#pragma once

#include "AudioStuff/Common/Math/Units.h"

#include <cstdint>

/** The base of every signal block: a sample rate, a channel count and the control interval.
    Blocks follow one contract: `init` (allocation and rate-dependent setup, never on the audio
    thread), `clear` (forget the signal, keep the settings) and a `process` that works in place
    on one channel, added by MonoProcessBlock or MultiChannelProcessBlock. */
class ProcessBlock
{
public:
    /** Releases the block. */
    virtual ~ProcessBlock() = default;

    /** Stores the channel count and the sample rate in Hz. Blocks with state override it to
        (re)create that state; call it before any processing. */
    virtual void init (int numChannels, double newSampleRate);

    /** Resets the signal state (filter memories, phases); settings stay. */
    virtual void clear() = 0;

    /** Sample rate in Hz given to the last `init`. */
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }

    /** Channel count given to the last `init`. */
    [[nodiscard]] int getChannels() const noexcept { return channels; }

    /** The most frames processed with one set of control values when controls arrive per frame. */
    [[nodiscard]] std::uint64_t getControlInterval() const noexcept { return controlInterval; }

    /** Sets the control interval in frames; 0 is taken as 1. */
    void setControlInterval (std::uint64_t frames) noexcept { controlInterval = frames > 0 ? frames : 1; }

protected:
    double sampleRate = Units::defaultSampleRate;
    int channels = 2;
    std::uint64_t controlInterval = 64;
};
