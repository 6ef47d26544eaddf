/*
 * Reads the path's identity with lstat, so a symbolic link reports itself; any lstat failure
 * yields nothing.
 */
#include "JUCEui/Files/FileVersion.h"

#include <sys/stat.h>

std::optional<FileVersion> FileVersion::of (const juce::File& file)
{
    struct stat status = {};

    if (::lstat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;

    constexpr juce::int64 nanosecondsPerSecond = 1000000000;
    // Seconds and nanoseconds merge into one count: 2 s and 5 ns give 2000000005.
    return FileVersion{static_cast<juce::uint64> (status.st_dev), static_cast<juce::uint64> (status.st_ino), static_cast<juce::int64> (status.st_size),
                       static_cast<juce::int64> (status.st_mtim.tv_sec) * nanosecondsPerSecond + static_cast<juce::int64> (status.st_mtim.tv_nsec)};
}
