#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Clears the temporary files that a process killed while writing leaves behind: only files whose
    names the plug-in (or JUCE, for it) makes, matched exactly, and only those unchanged for a
    minute, which no live writer still holds (a write takes milliseconds). Message thread, at start. */
class LeftoverFiles
{
public:
    /** How long a temporary file must have been left alone before it counts as a leftover. */
    static constexpr int minimumAgeSeconds = 60;

    /** Deletes the regular files directly in `folder` whose names `isLeftoverName` accepts and
        which are old enough. Returns how many it deleted. */
    static int clear (const juce::File& folder, const std::function<bool (const juce::String& fileName)>& isLeftoverName);

    /** Whether `fileName` is a temporary preset file of earlier versions:
        ".<preset file name>.<1 to 16 hex digits>.tmp", the preset file name ending in "." + `extension`. */
    static bool isOlderPresetTemporaryName (const juce::String& fileName, const juce::String& extension);

    /** Whether `fileName` is a temporary file that JUCE's TemporaryFile makes for `target` (also for
        a temporary file of its own, as JUCE's PropertiesFile does): the target's name without its
        extension, then "_temp" and 1 to 8 hex digits one or more times, then the target's extension. */
    static bool isJuceTemporaryName (const juce::String& fileName, const juce::File& target);
};
