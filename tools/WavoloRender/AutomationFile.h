#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One automation event: at `frame`, the parameter `id` is assigned `value` (parameter units). */
struct AutomationEvent
{
    juce::int64 frame = 0;
    juce::String id;
    float value = 0.0f;
};

/** Reads automation files of the form
    {"events": [{"frame": 0, "id": "LFOADestination", "value": 2}, ...]} with frames in
    non-decreasing order. */
class AutomationFile
{
public:
    /** Reads and parses the file. Throws RenderError when it is not a regular file, is larger than
        InputLimits::automationFileBytes, cannot be read or is malformed. */
    static std::vector<AutomationEvent> read (const juce::File& file);

    /** Parses automation text. Throws RenderError, naming the event, when the text is not JSON,
        nests deeper than InputLimits::nestingDepth, has anything after its object,
        has no "events" array, an event lacks a non-negative integer "frame", a string "id" or a
        numeric "value" within the range of a 32-bit float, or the frames are out of order.
        Parameter identifiers are not checked here. */
    static std::vector<AutomationEvent> parse (const juce::String& text);
};
