/*
 * Identifies a path by stat's device and inode. An existing file keeps an empty name. A missing
 * file is identified by its parent folder's device, inode and mode, plus its own file name.
 */
#include "tools/WavoloRender/FileIdentity.h"

#include <sys/stat.h>

FileIdentity::FileIdentity (dev_t fileDevice, ino_t fileInode, mode_t fileMode, juce::String missingName)
    : device (fileDevice)
    , inode (fileInode)
    , mode (fileMode)
    , name (std::move (missingName))
{
}

std::optional<FileIdentity> FileIdentity::of (const juce::File& file)
{
    struct stat status = {};

    if (::stat (file.getFullPathName().toRawUTF8(), &status) == 0)
        return FileIdentity (status.st_dev, status.st_ino, status.st_mode, {});

    // Two spellings of a path that does not exist yet then compare equal when they reach the same
    // folder.
    if (::stat (file.getParentDirectory().getFullPathName().toRawUTF8(), &status) == 0 && S_ISDIR (status.st_mode))
        return FileIdentity (status.st_dev, status.st_ino, status.st_mode, file.getFileName());

    return std::nullopt;
}

bool FileIdentity::isFolder() const noexcept
{
    // exists() is checked first because for a missing file, mode is the parent folder's mode.
    return exists() && S_ISDIR (mode);
}

bool FileIdentity::isRegular() const noexcept
{
    return exists() && S_ISREG (mode);
}

bool FileIdentity::operator== (const FileIdentity& other) const noexcept
{
    return device == other.device && inode == other.inode && name == other.name;
}
