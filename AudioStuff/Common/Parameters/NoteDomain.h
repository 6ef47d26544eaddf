#pragma once

/** The note domain: frequencies as (fractional) note numbers, 12 per octave, note 0 at 8.175799 Hz.
    Logarithmic frequency parameters ramp and are modulated in this domain, so that a ramp or an LFO
    moves by equal musical intervals. All constants are single-precision on purpose. */
namespace NoteDomain
{
    /** Note number of a frequency in Hz: 17.31234 * ln (0.1223122 * f), or -1500 for f <= 0. */
    float noteFromFrequency (float frequencyHz) noexcept;

    /** Frequency in Hz of a note number: 8.175799 * e^(0.05776227 * n); 0 for n <= -1500 and
        3.282408e38 for n > 1499. */
    float frequencyFromNote (float note) noexcept;
} // namespace NoteDomain
