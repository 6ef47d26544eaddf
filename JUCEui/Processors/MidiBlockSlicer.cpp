/*
 * Splits each block's MIDI into slices at note events and reuses the slice storage from block to
 * block. slice() starts over on each call by setting the count back to zero, and addSlice() either
 * reuses a slot kept from an earlier block or grows the list.
 */
#include "JUCEui/Processors/MidiBlockSlicer.h"

#include <algorithm>

namespace
{
// Room for the slices of a block with this many note events before the list grows.
constexpr size_t reservedSlices = 64;

bool isNoteEvent (const juce::MidiMessage& message)
{
    return message.isNoteOn() || message.isNoteOff(); // a velocity-0 note-on counts as a note-off
}
} // namespace

MidiBlockSlicer::MidiBlockSlicer()
{
    slices.reserve (reservedSlices);
}

MidiBlockSlicer::MidiEventBlock& MidiBlockSlicer::addSlice (uint64_t start, uint64_t end)
{
    // Slots past sliceCount keep their message lists' capacity, so only a block with more slices
    // than any before it allocates.
    if (sliceCount == slices.size())
        slices.emplace_back();

    auto& slice = slices[sliceCount++];
    slice.start = start;
    slice.end = end;
    slice.messages.clear();
    return slice;
}

std::span<const MidiBlockSlicer::MidiEventBlock> MidiBlockSlicer::slice (const juce::MidiBuffer& midi, int length)
{
    const auto blockEnd = static_cast<uint64_t> (std::max (0, length));
    sliceCount = 0;
    auto* current = &addSlice (0, blockEnd);

    for (const auto metadata : midi)
    {
        // Example: a position of -3 becomes 0, and one of 600 in a 512-frame block becomes 512.
        const auto position = std::min (static_cast<uint64_t> (std::max (0, metadata.samplePosition)), blockEnd);
        const juce::MidiMessage message (metadata.data, metadata.numBytes, static_cast<double> (metadata.samplePosition));

        if (isNoteEvent (message) && position != current->start)
        {
            current->end = position;
            current = &addSlice (position, blockEnd);
        }

        current->messages.push_back (message);
    }

    return {slices.data(), sliceCount};
}
