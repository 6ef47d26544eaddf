#pragma once

#include <juce_core/juce_core.h>

/** An advisory lock that makes a read-modify-write of the settings file one step across processes:
    every instance, in any process, takes it before it re-reads the file and keeps it until the
    changed file has replaced the old one. It is a flock() on "<settings file>.lock" beside the
    file the settings live in (the target of a symbolic link), a side file that is created once and
    never deleted, so the lock survives the settings file being replaced by rename. Waits at most
    `timeoutMs` for another holder. Message thread (never the audio thread: it may wait). */
class SettingsFileLock
{
public:
    /** Takes the lock of `settingsFile`, waiting at most `timeoutMs` milliseconds. */
    SettingsFileLock (const juce::File& settingsFile, int timeoutMs);

    /** Releases the lock. */
    ~SettingsFileLock();

    /** Whether the lock is held. */
    [[nodiscard]] bool isLocked() const noexcept { return descriptor >= 0; }

    /** Why the lock could not be taken, to follow the settings file's path; empty while held. */
    [[nodiscard]] const juce::String& getError() const noexcept { return error; }

    /** The side file that carries the lock of `settingsFile`. */
    static juce::File lockFileFor (const juce::File& settingsFile);

private:
    int descriptor = -1;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFileLock)
};
