#pragma once

/** The note domain: frequencies as (fractional) note numbers, 12 per octave, note 0 at 8.175799 Hz.
    Logarithmic frequency parameters ramp and are modulated in this domain, so that a ramp or an LFO
    moves by equal musical intervals. All constants are single-precision on purpose: every
    conversion of the program uses these, so the same value always gives the same bits. */
namespace NoteDomain
{
/** 12 / ln 2: notes per unit of the natural logarithm of a frequency ratio. */
inline constexpr float notesPerLogUnit = 17.31234f;

/** ln 2 / 12: the natural logarithm of the frequency ratio of one note. */
inline constexpr float logUnitsPerNote = 0.05776227f;

/** The frequency of note 0 in Hz, and its reciprocal. */
inline constexpr float noteZeroHz = 8.175799f;
inline constexpr float inverseNoteZeroHz = 0.1223122f;

/** The note number that stands for 0 Hz, the highest note number with a finite frequency, and
    that frequency in Hz. */
inline constexpr float silentNote = -1500.0f;
inline constexpr float highestFiniteNote = 1499.0f;
inline constexpr float highestNoteHz = 3.282408e38f;

/** Note number of a frequency in Hz: notesPerLogUnit * ln (inverseNoteZeroHz * f), or -1500 for
    f <= 0. */
float noteFromFrequency (float frequencyHz) noexcept;

/** Frequency in Hz of a note number: noteZeroHz * e^(logUnitsPerNote * n); 0 for n <= -1500 and
    3.282408e38 for n > 1499. */
float frequencyFromNote (float note) noexcept;

/** The note numbers of `n` positive frequencies, in place, through the vector functions. */
void toNotes (float* values, unsigned long n) noexcept;

/** The frequencies of `n` note numbers, in place, through the vector functions. */
void toFrequencies (float* values, unsigned long n) noexcept;
} // namespace NoteDomain
