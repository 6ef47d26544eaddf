#pragma once

#include "AudioStuff/Instrument/Note.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

/** The list of sounding notes, oldest first, with sustain-pedal handling. Audio thread. Adding a
    note may allocate when the list outgrows its reserved room. */
class NotesState
{
public:
    /** Note 60, the pitch at the middle of the note range and the last note before any. */
    static constexpr uint32_t middleC = 60;

    /** An empty list with room for 128 notes; last note 60. */
    NotesState();

    virtual ~NotesState() = default;

    /** Adds a note, replacing every entry of the same number and tag; `tag` is clamped to 0..8192. */
    void addNote (unsigned note, unsigned velocity, unsigned channel, long tag);

    /** Removes every entry of `note`, or with the pedal down and `force` false only marks them
        released-while-sustained. */
    void removeNote (unsigned note, bool force);

    /** Empties the list and releases the pedal. */
    void removeAll();

    /** Copies of the notes of `channel`, oldest first. Allocates. */
    std::vector<Note> notesForChannel (unsigned channel) const;

    /** True when `channel` has a sounding note. */
    bool hasNotesForChannel (unsigned channel) const noexcept;

    /** Presses or releases the pedal; a release removes the notes released while it was down. */
    void setSustainState (bool down);

    /** Clears the changed flag once the kernel has consumed the changes. */
    virtual void notesProcessed();

    /** Serial counter for note ids, shared by every instance. */
    static std::atomic<int64_t> noteIterator;

    uint32_t lastNote = middleC;
    uint32_t lastChannel = 0;
    bool sustain = false;

    /** Tension of the pitch and value curves (0 = straight); owned by the MIDI kernel, may be null. */
    const float* pitchCurve = nullptr;
    const float* valueCurve = nullptr;

    /** Called with the number of notes held before the new one; optional. */
    std::function<float (int)> valueFunction;

    std::vector<Note> notes;
    std::set<unsigned> heldNotes;
    bool changed = false;
};
