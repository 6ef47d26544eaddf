#pragma once

#include <juce_core/juce_core.h>

/** Unpacks a downloaded pack archive into its folder. */
class PackUnpacker
{
public:
    /** Unpacks every entry of `zipFile` into `destination`, overwriting existing files.
        The archive is refused as a whole, and nothing is written, when it does not open as a zip,
        when it is empty, or when any entry is a symbolic link or has a path that would land
        outside `destination` (an absolute path, or ".." components). Any thread. */
    static juce::Result unpack (const juce::File& zipFile, const juce::File& destination);
};
