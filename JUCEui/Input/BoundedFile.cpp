/*
 * Reads a file through a raw descriptor that is opened without blocking, then checked with fstat
 * to be a regular file. It reads in a loop into a buffer capped one byte past the limit, so a file
 * that grows during the read is caught. Descriptor closes the file when read() or checkRegular()
 * returns, on every path. The reasons returned are short phrases written to follow the file's
 * path.
 */
#include "JUCEui/Input/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
/** An open file that closes itself. */
struct Descriptor
{
    int fd = -1;

    // A descriptor of -1 means open failed, and there is nothing to close.
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
};

/** Opens `file` for reading without blocking on a FIFO and checks that it is a regular file.
    Returns the reason when it cannot be used. */
juce::String openRegular (const juce::File& file, Descriptor& descriptor, struct stat& status)
{
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer. O_CLOEXEC
    // keeps the descriptor out of child processes, and O_NOCTTY keeps a terminal from becoming the
    // controlling terminal.
    descriptor.fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (descriptor.fd < 0)
    {
        // errno is copied at once because building the message strings can change it.
        const auto error = errno;

        if (error == ENOENT)
            return "does not exist";

        // open fails with ENXIO on a socket file, so that case is told apart from other errors.
        if (error == ENXIO)
            return "is a socket, not a regular file";

        return "cannot be read (" + juce::String (std::generic_category().message (error)) + ")";
    }

    if (::fstat (descriptor.fd, &status) != 0)
        return "cannot be read (" + juce::String (std::generic_category().message (errno)) + ")";

    if (S_ISDIR (status.st_mode))
        return "is a folder";

    if (S_ISFIFO (status.st_mode))
        return "is a pipe, not a regular file";

    // Character and block devices, and any other type that is not a regular file, end up here.
    if (! S_ISREG (status.st_mode))
        return "is a device, not a regular file";

    return {};
}

juce::String tooLarge (juce::int64 maximumBytes)
{
    return "is larger than " + juce::File::descriptionOfSizeInBytes (maximumBytes);
}
} // namespace

juce::String BoundedFile::Contents::asText() const
{
    return juce::String::createStringFromData (data.getData(), static_cast<int> (data.getSize()));
}

BoundedFile::Contents BoundedFile::read (const juce::File& file, juce::int64 maximumBytes)
{
    Contents contents;
    Descriptor descriptor;
    struct stat status = {};

    // openRegular's reason goes straight into error; ok() is false whenever that reason is not
    // empty.
    if (contents.error = openRegular (file, descriptor, status); ! contents.ok())
        return contents;

    // The stated size is checked before any memory is set aside, so an oversized file costs
    // nothing.
    if (status.st_size > maximumBytes)
    {
        contents.error = tooLarge (maximumBytes);
        return contents;
    }

    // The file may grow while it is read: reading goes on to one byte past the limit to tell.
    const auto limit = static_cast<size_t> (maximumBytes) + 1;
    // The buffer starts one byte past the stated size, so a file that matches its size ends with a
    // read of 0. Example: a 100-byte file gets 101 bytes; the first read returns 100 and the
    // second returns 0.
    contents.data.setSize (std::min (static_cast<size_t> (status.st_size) + 1, limit));
    size_t total = 0;

    for (;;)
    {
        if (total == contents.data.getSize())
        {
            if (total == limit)
                break;

            // When the stated size is too small (for example 0), the buffer doubles (1, 2, 4, …)
            // but never grows past the limit.
            contents.data.setSize (std::min (total * 2, limit));
        }

        const auto count = ::read (descriptor.fd, static_cast<char*> (contents.data.getData()) + total, contents.data.getSize() - total);

        // A read interrupted by a signal is simply tried again.
        if (count < 0 && errno == EINTR)
            continue;

        if (count < 0)
        {
            contents.error = "cannot be read (" + juce::String (std::generic_category().message (errno)) + ")";
            contents.data.reset();
            return contents;
        }

        if (count == 0)
            break;

        total += static_cast<size_t> (count);
    }

    // A total above maximumBytes can only be limit itself: the file grew past the limit while it
    // was read.
    if (static_cast<juce::int64> (total) > maximumBytes)
    {
        contents.error = tooLarge (maximumBytes);
        contents.data.reset();
        return contents;
    }

    // The buffer is shrunk to the bytes actually read, dropping the spare byte.
    contents.data.setSize (total);
    return contents;
}

juce::String BoundedFile::checkRegular (const juce::File& file)
{
    Descriptor descriptor;
    struct stat status = {};
    // Only the reason is kept; the descriptor closes when this returns.
    return openRegular (file, descriptor, status);
}
