#include "JUCEui/Files/AtomicFileWriter.h"

#include "JUCEui/Files/FolderLock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
constexpr const char* temporaryPrefix = ".wavolo-";
constexpr const char* temporarySuffix = ".tmp";
constexpr int temporaryHexDigits = 16;

// The lock only covers a check and a rename, so another holder lets go within microseconds; the
// bound is for a holder that hangs.
constexpr int folderLockTimeoutMs = 500;

using Outcome = AtomicFileWriter::Outcome;

Outcome failure (int error)
{
    return {Outcome::Kind::failed, juce::String (std::generic_category().message (error))};
}

juce::File newTemporaryFile (const juce::File& folder)
{
    const auto random = static_cast<juce::uint64> (juce::Random::getSystemRandom().nextInt64());
    return folder.getChildFile (temporaryPrefix + juce::String::toHexString (static_cast<juce::int64> (random)).paddedLeft ('0', temporaryHexDigits) + temporarySuffix);
}

/** Writes all of `bytes` to a new file `file` and flushes it to the disk; 0 or the error. */
int writeNewFile (const juce::File& file, const juce::MemoryBlock& bytes, std::optional<int> permissions)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

    if (fd < 0)
        return errno;

    int error = 0;
    const auto* data = static_cast<const char*> (bytes.getData());
    size_t left = bytes.getSize();

    // A short write (a full disk, a file size limit) ends in an error on the next call.
    while (left > 0 && error == 0)
    {
        const auto written = ::write (fd, data, left);

        if (written < 0)
        {
            if (errno != EINTR)
                error = errno;
        }
        else
        {
            data += written;
            left -= static_cast<size_t> (written);
        }
    }

    if (error == 0 && permissions.has_value() && ::fchmod (fd, static_cast<mode_t> (*permissions)) != 0)
        error = errno;

    if (error == 0 && ::fsync (fd) != 0)
        error = errno;

    if (::close (fd) != 0 && error == 0)
        error = errno;

    return error;
}

/** Gives `temporary` the name `target` where no file has it: a rename that refuses to replace,
    or, where the file system has no such rename, a hard link. */
Outcome createTarget (const juce::File& temporary, const juce::File& target)
{
    const auto* from = temporary.getFullPathName().toRawUTF8();
    const auto* to = target.getFullPathName().toRawUTF8();

    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return {Outcome::Kind::written, {}};

    if (errno == EEXIST)
        return {Outcome::Kind::targetExists, {}};

    if (errno != EINVAL && errno != ENOSYS)
        return failure (errno);

    if (::link (from, to) != 0)
        return errno == EEXIST ? Outcome{Outcome::Kind::targetExists, {}} : failure (errno);

    return {Outcome::Kind::written, {}};
}

Outcome replaceTarget (const juce::File& temporary, const juce::File& target)
{
    if (::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return failure (errno);

    return {Outcome::Kind::written, {}};
}
} // namespace

Outcome AtomicFileWriter::write (const juce::MemoryBlock& bytes,
                                 const juce::File& target,
                                 Policy policy,
                                 const std::optional<FileVersion>& expected,
                                 std::optional<int> permissions)
{
    const auto folder = target.getParentDirectory();
    const auto temporary = newTemporaryFile (folder);

    if (const auto error = writeNewFile (temporary, bytes, permissions); error != 0)
    {
        temporary.deleteFile();
        return failure (error);
    }

    Outcome outcome;

    if (policy == Policy::createOnly)
    {
        outcome = createTarget (temporary, target);
    }
    else if (policy == Policy::replace)
    {
        outcome = replaceTarget (temporary, target);
    }
    else
    {
        // Under the folder's lock, which every replacing writer of ours holds, nothing replaces
        // the target between the check and the rename.
        const FolderLock lock (folder, folderLockTimeoutMs);

        if (! lock.isLocked())
            outcome = {Outcome::Kind::failed, "the folder " + lock.getError()};
        else if (const auto current = FileVersion::of (target); ! current.has_value())
            outcome = createTarget (temporary, target);
        else
            outcome = current == expected ? replaceTarget (temporary, target) : Outcome{Outcome::Kind::targetExists, {}};
    }

    // After a rename the temporary name is gone already; after a link or a refusal it is still there.
    if (temporary.existsAsFile())
        temporary.deleteFile();

    return outcome;
}

bool AtomicFileWriter::isTemporaryName (const juce::String& fileName)
{
    if (! fileName.startsWith (temporaryPrefix) || ! fileName.endsWith (temporarySuffix))
        return false;

    const auto digits = fileName.fromFirstOccurrenceOf (temporaryPrefix, false, false).upToLastOccurrenceOf (temporarySuffix, false, false);
    return digits.length() == temporaryHexDigits && digits.containsOnly ("0123456789abcdef");
}
