#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

/** Asks the maker's site, on a thread of its own, whether a version newer than this one exists.
    The reply must be a bare version ("1.3.0"); it is read with a short time-out and at most
    `maxReplyBytes`, so a hanging name lookup, a slow server or a web page never blocks anything and
    never counts as a newer version. The result is read by polling: whoever shows it reads it while
    it exists, and nothing is ever called back.

    getResult may be called on any thread. Destroying a check cancels the request and joins the
    thread (at most about the time-out). */
class VersionCheck : private juce::Thread
{
public:
    enum class Result
    {
        pending,       ///< no answer yet
        noNewer,       ///< answered with this version or an older one, or no usable answer
        newerAvailable ///< answered with a well-formed newer version
    };

    /** Longest reply read; a longer one is no version. */
    static constexpr int maxReplyBytes = 32;

    /** How long the question may take by default, in milliseconds. */
    static constexpr int defaultTimeoutMs = 3000;

    /** Starts asking `address` at once; `currentVersion` is this build's version. */
    VersionCheck (juce::URL address, juce::String currentVersion, int timeoutMs = defaultTimeoutMs);

    ~VersionCheck() override;

    [[nodiscard]] Result getResult() const noexcept { return result.load(); }

    /** The check of this process: the first call with a non-empty address starts it, every later
        call returns the same one, so the site is asked at most once per process however many
        editors open. Null while no address was given. It lives until JUCE shuts down (the last
        plug-in instance of the process is gone). Message thread. */
    static const VersionCheck* forThisProcess (const juce::String& address, const juce::String& currentVersion);

private:
    void run() override;
    Result ask();

    juce::URL address;
    juce::String currentVersion;
    int timeoutMs;
    std::atomic<Result> result{Result::pending};
    juce::CriticalSection streamLock;
    juce::WebInputStream* openStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionCheck)
};
