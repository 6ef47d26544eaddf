/*
 * Checks MidiBlockSlicer, which splits one audio block into slices cut at note events, with each
 * slice carrying the MIDI messages handled at its start. A helper fills a juce::MidiBuffer from
 * position and kind pairs and runs one slice call. It then flattens the result into start, end and
 * message-position values that can be compared. The table cases each use a fresh slicer, and the
 * last test reuses one slicer across two blocks.
 */
#include "JUCEui/Processors/MidiBlockSlicer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One test message: its sample position in the block, and whether it is a note-on (which may cut)
// or a controller (which never does).
struct Event
{
    int position;
    bool isNote;
};

/** A slice as start, end and the positions of its messages. */
struct Slice
{
    uint64_t start, end;
    std::vector<int> messages;

    // The defaulted comparison lets EXPECT_EQ compare whole slice lists, and PrintTo below lets
    // gtest print them when a check fails.
    bool operator== (const Slice&) const = default;
};

void PrintTo (const Slice& slice, std::ostream* os)
{
    *os << slice.start << "-" << slice.end << " with " << ::testing::PrintToString (slice.messages);
}

std::vector<Slice> sliceBlock (MidiBlockSlicer& slicer, int blockLength, const std::vector<Event>& events)
{
    juce::MidiBuffer midi;

    for (const auto& event : events)
        midi.addEvent (event.isNote ? juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)) : juce::MidiMessage::controllerEvent (1, 7, 64), event.position);

    std::vector<Slice> slices;

    for (const auto& slice : slicer.slice (midi, blockLength))
    {
        slices.push_back ({slice.start, slice.end, {}});

        for (const auto& message : slice.messages)
            slices.back().messages.push_back (static_cast<int> (message.getTimeStamp()));
    }

    return slices;
}
} // namespace

TEST (MidiBlockSlicer, CutsAtNoteEventsOnly)
{
    // A note at 255 in a 256-frame block gives slices 0-255 and 255-256. A note at 300 lies past
    // the end and comes in an empty 256-256 slice. A zero-length block still gives one 0-0 slice.
    const struct
    {
        const char* name;
        int blockLength;
        std::vector<Event> events;
        std::vector<Slice> slices;
    } cases[] = {
        {"note at frame 0", 256, {{0, true}}, {{0, 256, {0}}}},
        {"note at the last frame", 256, {{255, true}}, {{0, 255, {}}, {255, 256, {255}}}},
        {"notes and a controller at one frame", 256, {{64, true}, {64, false}, {64, true}}, {{0, 64, {}}, {64, 256, {64, 64, 64}}}},
        {"a controller does not cut", 256, {{100, false}, {200, true}}, {{0, 200, {100}}, {200, 256, {200}}}},
        {"a note beyond the block is handled at its end", 256, {{300, true}}, {{0, 256, {}}, {256, 256, {300}}}},
        {"empty buffer", 0, {}, {{0, 0, {}}}},
        {"empty buffer with a note", 0, {{0, true}}, {{0, 0, {0}}}},
    };

    for (const auto& c : cases)
    {
        MidiBlockSlicer slicer;
        EXPECT_EQ (sliceBlock (slicer, c.blockLength, c.events), c.slices) << c.name;
    }
}

TEST (MidiBlockSlicer, ABlockKeepsNothingOfThePreviousOne)
{
    MidiBlockSlicer slicer;
    std::vector<Event> manyNotes;
    manyNotes.reserve (100);

    for (int position = 0; position < 100; ++position)
        manyNotes.push_back ({position, true});

    // Notes at positions 0 to 99 give 100 slices, 0-1, 1-2 up to 99-128, because a note at 0
    // starts the first slice instead of cutting it.
    EXPECT_EQ (sliceBlock (slicer, 128, manyNotes).size(), 100u) << "more slices than were reserved";
    // The second block holds only a controller, so it must come back as one whole slice with none
    // of the first block's slices or notes.
    EXPECT_EQ (sliceBlock (slicer, 128, {{10, false}}), (std::vector<Slice>{{0, 128, {10}}}));
}
