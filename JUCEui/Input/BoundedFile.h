#pragma once

#include <juce_core/juce_core.h>

/** Reads a file from outside the program without trusting it: only a regular file is read (a
    FIFO would block the reader forever and a device such as /dev/zero never ends), and only up to
    a size checked before anything is read. Opening never blocks. Any thread. */
class BoundedFile
{
public:
    /** A file's bytes, or why it was not read. */
    struct Contents
    {
        juce::MemoryBlock data;

        /** Empty when the file was read; otherwise what is wrong with it, to follow its path
            ("is a pipe, not a regular file", "is larger than 1 MB", ...). */
        juce::String error;

        [[nodiscard]] bool ok() const noexcept { return error.isEmpty(); }

        /** The bytes as text, read as JUCE reads a text file (UTF-8, or UTF-16 with a byte-order
            mark). */
        [[nodiscard]] juce::String asText() const;
    };

    /** The whole file when it is a regular file of at most maximumBytes bytes. */
    static Contents read (const juce::File& file, juce::int64 maximumBytes);

    /** Empty when the file is a regular file that can be opened for reading; otherwise what is
        wrong with it, as for read(). */
    static juce::String checkRegular (const juce::File& file);
};
