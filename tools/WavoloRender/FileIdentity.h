#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <sys/types.h>

/** Which file a path leads to, told by the file system rather than by the path's spelling: two
    paths name the same file when they reach the same device and inode through any links and "..".
    A path to a file that does not exist yet is identified by its folder's device and inode and its
    name. */
class FileIdentity
{
public:
    /** The identity of what `file` leads to, or nothing when its folder does not exist. */
    static std::optional<FileIdentity> of (const juce::File& file);

    /** Whether the file exists (links followed). */
    [[nodiscard]] bool exists() const noexcept { return name.isEmpty(); }

    /** Whether an existing file is a folder. */
    [[nodiscard]] bool isFolder() const noexcept;

    /** Whether an existing file is a regular file (not a folder, FIFO, device or socket). */
    [[nodiscard]] bool isRegular() const noexcept;

    bool operator== (const FileIdentity& other) const noexcept;

private:
    FileIdentity (dev_t device, ino_t inode, mode_t mode, juce::String name);

    dev_t device;
    ino_t inode;
    mode_t mode;
    juce::String name; // only for a file that does not exist
};
