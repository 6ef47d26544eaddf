#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads the settings file written by JUCE's PropertiesFile in its binary formats (a magic number,
    then, compressed with gzip or not, a count and that many key and value strings), with limits:
    only a regular file of at most InputLimits::settingsFileBytes, unpacking to no more than that.
    JUCE's own reader would block on a FIFO, read a device without end and parse any other file as
    XML without a nesting limit. Any thread. */
class SettingsFileReader
{
public:
    /** The values of the file, or nothing when it cannot be read; `error` then says why, to
        follow the file's path. A missing file is an error too ("does not exist"). */
    static std::optional<juce::StringPairArray> read (const juce::File& file, juce::String& error);
};
