#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Which file a path names and which version of it: device, inode, size and modification time
    (in nanoseconds), as lstat gives them. Two equal versions are the same file, unchanged as far
    as anyone can tell; a file replaced by rename or rewritten in place gets another. Any thread. */
struct FileVersion
{
    juce::uint64 device = 0;
    juce::uint64 inode = 0;
    juce::int64 size = 0;
    juce::int64 modifiedNs = 0;

    /** The version of the file at `file`'s path (a link itself, not its target); nothing when the
        path names no file. */
    static std::optional<FileVersion> of (const juce::File& file);

    bool operator== (const FileVersion&) const = default;
};
