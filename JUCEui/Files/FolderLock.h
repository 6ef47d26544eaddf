#pragma once

#include <juce_core/juce_core.h>

/** An advisory lock on a folder, for changes to the files in it that must be one step across
    processes and across instances in one process (a read-modify-write of the settings file, a
    check-then-replace of a preset file). It is a flock() on a descriptor of the folder opened
    read-only: it needs no write permission on anything, creates no file (not beside a link's
    target either), and lives as long as the folder, which survives its files being replaced by
    rename. Every descriptor is a lock of its own, so two instances in one process exclude each
    other as two processes do. Not juce::InterProcessLock: that takes an fcntl record lock, which
    belongs to the process (two instances in one process would not exclude each other), on a file
    it creates and opens for writing in /var/tmp (a file another user's run can leave unwritable).
    Any thread but the audio thread. */
class FolderLock
{
public:
    /** Takes the lock of `folder`, trying for at most `timeoutMs` milliseconds (0: one try). */
    FolderLock (const juce::File& folder, int timeoutMs);

    /** Releases the lock. */
    ~FolderLock();

    /** Whether the lock is held. */
    [[nodiscard]] bool isLocked() const noexcept { return descriptor >= 0; }

    /** Whether the lock was not taken because another holder keeps it. */
    [[nodiscard]] bool isHeldElsewhere() const noexcept { return heldElsewhere; }

    /** Why the lock could not be taken ("is locked by another program", or the system's reason);
        empty while held. */
    [[nodiscard]] const juce::String& getError() const noexcept { return error; }

private:
    int descriptor = -1;
    bool heldElsewhere = false;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderLock)
};
