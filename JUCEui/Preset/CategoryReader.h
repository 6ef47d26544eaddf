#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <future>
#include <vector>

/** Reads the categories of preset files on a background thread, one file every 4 ms, so that
    start-up does not wait for them.

    The reader works only on the file paths it was given: it never touches preset objects, so the
    manager may rescan, delete and sort its lists while it runs. Each result is handed to the
    message thread, where the manager applies it to whatever presets then use that file. */
class CategoryReader
{
public:
    /** One result: a file, its modification time when it was read, and its categories. */
    using ResultHandler = std::function<void (const juce::File& file, juce::Time modified, const std::vector<juce::String>& categories)>;

    CategoryReader() = default;

    /** Stops the reader and waits for it. */
    ~CategoryReader();

    /** Starts reading `files` in order. `handler` is called on the message thread, once per file,
        and must check itself that its target still exists (pending calls may run after stop()).
        A running reader is stopped first. Message thread. */
    void start (std::vector<juce::File> files, ResultHandler handler);

    /** Asks the reader to stop and waits until it has: within 4 ms plus one file read. */
    void stop();

    /** Whether the reader has files left to read. */
    bool isRunning() const;

private:
    void readAll (const std::vector<juce::File>& files, const ResultHandler& handler);

    std::atomic<bool> running{false};
    std::future<void> task;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoryReader)
};
