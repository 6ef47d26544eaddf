#pragma once

/** The unit conversions and start-up defaults the signal code shares, named so that each formula
    says what it converts. Plain constants: the per-instruction-set files may include this too. */
namespace Units
{
inline constexpr float secondsPerMinute = 60.0f;
inline constexpr float millisecondsPerSecond = 1000.0f;

/** A percentage is a fraction of this. */
inline constexpr float percentPerWhole = 100.0f;

/** The sample rate in Hz assumed until the host prepares the code. */
inline constexpr double defaultSampleRate = 44100.0;

/** The tempo in beats per minute and the beats per bar assumed until a host reports its own. */
inline constexpr double defaultTempo = 120.0;
inline constexpr double defaultBeatsPerBar = 4.0;

/** 2^31: a 31-bit random integer divided by it lies in 0..1. */
inline constexpr double twoToThe31 = 2147483648.0;
} // namespace Units
