/*
 * Opens or creates the side lock file, then retries a non-blocking exclusive flock every
 * millisecond until it succeeds, fails for a reason other than contention, or the deadline passes.
 * Each failure leaves the descriptor at -1 with a message in `error`, and the destructor closes
 * only a descriptor that was kept.
 */
#include "JUCEui/Processors/SettingsFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

juce::File SettingsFileLock::lockFileFor (const juce::File& settingsFile)
{
    return settingsFile.getSiblingFile (settingsFile.getFileName() + ".lock");
}

SettingsFileLock::SettingsFileLock (const juce::File& settingsFile, int timeoutMs)
{
    const auto lockFile = lockFileFor (settingsFile);
    // With O_NOFOLLOW, a symbolic link at the lock path makes the open fail instead of locking the
    // link's target; O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);

    if (fd < 0)
    {
        error = "cannot be locked (" + lockFile.getFullPathName() + ": " + juce::String (std::generic_category().message (errno)) + ")";
        return;
    }

    // Polled rather than blocking, so a process that hangs while holding the lock costs the others
    // a bounded wait instead of their message thread.
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
    {
        const auto failure = errno;
        // An interrupted call is treated like contention, so it is retried until the deadline
        // rather than reported as an error.
        const auto isHeldElsewhere = failure == EWOULDBLOCK || failure == EINTR;

        if (! isHeldElsewhere || juce::Time::getMillisecondCounter() >= deadline)
        {
            error = isHeldElsewhere ? juce::String ("is locked by another program")
                                    : "cannot be locked (" + juce::String (std::generic_category().message (failure)) + ")";
            ::close (fd);
            return;
        }

        // The one-millisecond pause means a 500 ms timeout allows roughly 500 attempts.
        juce::Thread::sleep (1);
    }

    descriptor = fd;
}

SettingsFileLock::~SettingsFileLock()
{
    // Closing the descriptor releases the lock.
    if (descriptor >= 0)
        ::close (descriptor);
}
