#pragma once

#include <cstdint>

/** One sounding note of a NotesState. */
struct Note
{
    /** MIDI note number. */
    uint32_t note = 0;

    /** Velocity after the velocity curve, 1..127. */
    uint32_t velocity = 0;

    /** MIDI channel 0..15. */
    uint32_t channel = 0;

    /** (note - 60) / 60, bent by the pitch curve. */
    float pitch = 0.0f;

    /** The value function's result for this note, bent by the value curve; 0 without one. */
    float value = 0.0f;

    /** Caller-supplied key, 0..8192; 0 for notes from MIDI messages. */
    int64_t tag = 0;

    /** Serial number from NotesState::noteIterator. */
    int64_t id = 0;

    /** The note-off arrived while the sustain pedal was down. */
    bool releasedWhileSustained = false;
};
