/*
 * Keeps the sounding notes as a vector in arrival order, with a set of held note numbers beside
 * it, and marks every edit in changed until notesProcessed clears it. Adding replaces any entry of
 * the same number and tag; removal with the pedal down only marks entries, and releasing the pedal
 * removes the marked ones. Note ids come from one atomic counter shared by all lists.
 */
#include "AudioStuff/Instrument/NotesState.h"

#include <algorithm>
#include <cmath>

std::atomic<int64_t> NotesState::noteIterator{0};

namespace
{
/** Bends p in -1..1 by tension k: (p - p k) / (1 + k - 2 k |p|); straight for k = 0. */
float bend (float p, const float* tension) noexcept
{
    if (tension == nullptr || *tension == 0.0f)
        return p;
    const auto k = *tension;
    // Both ends stay fixed: p = 1 gives (1 − k)/(1 − k) = 1. Between them, k = 0.5 and p = 0.5
    // give 0.25 / 1 = 0.25, so a positive k pulls values toward 0.
    return (p - p * k) / (1.0f + k - 2.0f * k * std::abs (p));
}
} // namespace

NotesState::NotesState()
{
    notes.reserve (128);
}

void NotesState::addNote (unsigned note, unsigned velocity, unsigned channel, long tag)
{
    const auto clampedTag = std::clamp<int64_t> (tag, 0, 8192);
    // The same number with another tag keeps both entries; the new entry goes to the back, so a
    // retriggered note becomes the newest.
    std::erase_if (notes, [&] (const Note& n)
                   { return n.note == note && n.tag == clampedTag; });

    Note entry;
    entry.note = note;
    entry.velocity = velocity;
    entry.channel = channel;
    entry.pitch = bend ((static_cast<float> (note) - static_cast<float> (middleC)) / static_cast<float> (middleC), pitchCurve);
    // The value function sees the count after any replaced entry has been erased.
    entry.value = valueFunction ? bend (valueFunction (static_cast<int> (notes.size())), valueCurve) : 0.0f;
    entry.id = noteIterator.fetch_add (1, std::memory_order_relaxed);
    entry.tag = clampedTag;

    notes.push_back (entry);
    heldNotes.insert (note);
    changed = true;
}

void NotesState::removeNote (unsigned note, bool force)
{
    if (sustain && ! force)
    {
        for (auto& entry : notes)
            if (entry.note == note)
                entry.releasedWhileSustained = true;
        return;
    }

    for (auto it = notes.begin(); it != notes.end();)
    {
        if (it->note != note)
        {
            ++it;
            continue;
        }

        // Remembers the note and channel of the last entry to leave, so they survive an empty
        // list.
        if (notes.size() == 1)
        {
            lastNote = it->note;
            lastChannel = it->channel;
        }
        it = notes.erase (it);
    }

    heldNotes.erase (note);
    changed = true;
}

void NotesState::removeAll()
{
    notes.clear();
    heldNotes.clear();
    changed = true;
    sustain = false;
}

std::vector<Note> NotesState::notesForChannel (unsigned channel) const
{
    std::vector<Note> result;
    for (const auto& entry : notes)
        if (entry.channel == channel)
            result.push_back (entry);
    return result;
}

bool NotesState::hasNotesForChannel (unsigned channel) const noexcept
{
    return std::any_of (notes.begin(), notes.end(), [channel] (const Note& n)
                        { return n.channel == channel; });
}

void NotesState::setSustainState (bool down)
{
    sustain = down;
    if (down)
        return;

    // Each removal takes every entry of that number, so the walk restarts until none is marked.
    for (;;)
    {
        const auto marked = std::find_if (notes.begin(), notes.end(), [] (const Note& n)
                                          { return n.releasedWhileSustained; });
        if (marked == notes.end())
            return;
        // sustain is already false here, so this call removes rather than marks; it takes every
        // entry of that number, the marked one included, so each pass shrinks the list and the
        // loop ends.
        removeNote (marked->note, false);
    }
}

void NotesState::notesProcessed()
{
    changed = false;
}
