#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <span>
#include <vector>

/** Cuts a host block into slices at MIDI note events, so that a note starts and stops on its own
    frame: each slice runs from a note event (or the block's start) to the next note event (or the
    block's end) and carries the messages to handle before its audio. Other messages do not cut: they
    are handled at the start of the slice in which they fall. Note events at one frame share a slice,
    and one at frame 0 stays in the first.

    The slices and their message lists are kept from block to block, so slicing allocates nothing once
    they have grown to the host's blocks, and never for a block without MIDI. Audio thread. */
class MidiBlockSlicer
{
public:
    /** A part of a host block, from `start` to `end` (exclusive) in frames, with the MIDI messages to
        handle before its audio, time-stamped with their frame in the block. */
    struct MidiEventBlock
    {
        uint64_t start = 0;
        uint64_t end = 0;
        std::vector<juce::MidiMessage> messages;
    };

    /** Makes room for the slices of a block with a few dozen note events. */
    MidiBlockSlicer();

    /** Slices a block of `length` frames whose MIDI events are `midi` (in time order, as hosts give
        them): the slices cover the block without gaps, in order, and hold every message once. Hosts
        keep events inside the block; one before it counts as at frame 0 and one after it as at the
        block's end (a slice of no frames). The slices stay valid until the next call. */
    [[nodiscard]] std::span<const MidiEventBlock> slice (const juce::MidiBuffer& midi, int length);

private:
    MidiEventBlock& addSlice (uint64_t start, uint64_t end);

    std::vector<MidiEventBlock> slices;
    size_t sliceCount = 0;
};
