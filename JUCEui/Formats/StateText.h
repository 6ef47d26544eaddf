#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The text in which JUCE's LV2 and Standalone wrappers keep a state blob (an LV2 state property,
    the Standalone's settings file): JUCE's MemoryBlock base64 form, "<byte count>.<characters>",
    as MemoryBlock::toBase64Encoding writes it.

    JUCE's decoder trusts the byte count before it looks at the characters: a negative count
    makes it throw std::bad_alloc, a large one allocates that much. So the wrappers' text is
    checked here first. Any thread. */
class StateText
{
public:
    /** Whether `text` is exactly what MemoryBlock::toBase64Encoding writes for a blob of at most
        StateBlob::largestBytes (the largest state blob the processor reads): a decimal
        count without sign, a '.', and as many characters of JUCE's base64 alphabet as that count
        needs, no more and no fewer. */
    static bool isDecodable (const juce::String& text);

    /** The blob `text` holds, or nothing when isDecodable refuses it. */
    static std::optional<juce::MemoryBlock> decode (const juce::String& text);
};
