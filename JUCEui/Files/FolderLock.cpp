/*
 * Takes an exclusive flock on a read-only descriptor of the folder, retrying without blocking
 * until a deadline; the destructor closes that descriptor.
 */
#include "JUCEui/Files/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

FolderLock::FolderLock (const juce::File& folder, int timeoutMs)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
    {
        // The descriptor stays -1, so isLocked() is false and getError() carries the reason.
        error = "cannot be locked (" + folder.getFullPathName() + ": " + juce::String (std::generic_category().message (errno)) + ")";
        return;
    }

    // Polled rather than blocking, so a process that hangs while holding the lock costs the others
    // a bounded wait.
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (juce::jmax (0, timeoutMs));

    while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
    {
        const auto failure = errno;
        // An interrupted try counts as held elsewhere and is retried like a busy lock; any other
        // error ends the attempt at once.
        heldElsewhere = failure == EWOULDBLOCK || failure == EINTR;

        // With timeoutMs 0 the deadline is now, so the first failure ends the attempt.
        if (! heldElsewhere || juce::Time::getMillisecondCounter() >= deadline)
        {
            error = heldElsewhere ? juce::String ("is locked by another program")
                                  : "cannot be locked (" + juce::String (std::generic_category().message (failure)) + ")";
            ::close (fd);
            return;
        }

        juce::Thread::sleep (1);
    }

    heldElsewhere = false;
    descriptor = fd;
}

FolderLock::~FolderLock()
{
    // Closing the descriptor releases the lock.
    if (descriptor >= 0)
        ::close (descriptor);
}
