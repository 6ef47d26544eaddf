/*
 * Converts between Hz and note numbers either one value at a time, with guards, or in place over
 * buffers through the vector routines, without guards.
 */
#include "AudioStuff/Common/Parameters/NoteDomain.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <cmath>

namespace NoteDomain
{
float noteFromFrequency (float frequencyHz) noexcept
{
    // A logarithm of zero or less has no finite result, so such frequencies take the silent note.
    if (frequencyHz > 0.0f)
        return notesPerLogUnit * std::log (inverseNoteZeroHz * frequencyHz);
    return silentNote;
}

float frequencyFromNote (float note) noexcept
{
    if (note <= silentNote)
        return 0.0f;
    // Capping here keeps the exponential from overflowing to infinity.
    if (note > highestFiniteNote)
        return highestNoteHz;
    return noteZeroHz * std::exp (logUnitsPerNote * note);
}

void toNotes (float* values, unsigned long n) noexcept
{
    SignalProcessing::mul_s (values, inverseNoteZeroHz, values, n);
    SignalProcessing::log (values, values, n);
    SignalProcessing::mul_s (values, notesPerLogUnit, values, n);
}

void toFrequencies (float* values, unsigned long n) noexcept
{
    SignalProcessing::mul_s (values, logUnitsPerNote, values, n);
    SignalProcessing::exp (values, values, n);
    SignalProcessing::mul_s (values, noteZeroHz, values, n);
}
} // namespace NoteDomain
