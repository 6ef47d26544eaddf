/*
 * A background thread answers one version question: the constructor starts it, and run() stores
 * what ask() returns in the atomic result that readers poll. ask() publishes its stream under
 * streamLock so the destructor can cancel it, and it withdraws the stream before the stream is
 * destroyed. The destructor sets the exit flag, cancels any published stream under the same lock,
 * then joins the thread. forThisProcess keeps one check in a singleton deleted at shutdown, so one
 * request serves every caller in the process.
 */
#include "JUCEui/UI/Header/VersionCheck.h"

#include "JUCEui/UI/Header/VersionHelper.h"

#include <juce_events/juce_events.h>

VersionCheck::VersionCheck (juce::URL url, juce::String version, int timeout)
    : juce::Thread ("Version check")
    , address (std::move (url))
    , currentVersion (std::move (version))
    , timeoutMs (timeout)
{
    // Started last, so address, currentVersion and timeoutMs are already set when ask() reads them
    // on the new thread.
    startThread();
}

VersionCheck::~VersionCheck()
{
    // The flag is set before the lock is taken. ask() tests it under that lock before publishing
    // the stream, so either the stream is cancelled here or it is never published.
    signalThreadShouldExit();
    {
        const juce::ScopedLock lock (streamLock);
        if (openStream != nullptr)
            openStream->cancel();
    }
    constexpr int stopGraceMs = 2000; // for the cancelled stream to return
    // With the default time-out the wait is 3000 + 2000 = 5000 ms at most.
    stopThread (timeoutMs + stopGraceMs);
}

void VersionCheck::run()
{
    // Every return path of ask() yields noNewer or newerAvailable, so pending lasts only while the
    // request runs.
    result = ask();
}

VersionCheck::Result VersionCheck::ask()
{
    juce::WebInputStream stream (address, false);
    stream.withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (2);
    {
        const juce::ScopedLock lock (streamLock);
        if (threadShouldExit())
            return Result::noNewer;
        openStream = &stream;
    }
    // This runs on every path before the stream leaves scope, so the destructor can never cancel a
    // destroyed stream.
    const auto forget = [this]
    {
        const juce::ScopedLock lock (streamLock);
        openStream = nullptr;
    };

    constexpr int httpOk = 200;
    if (! stream.connect (nullptr) || stream.getStatusCode() != httpOk)
    {
        forget();
        return Result::noNewer;
    }

    // One byte more than a reply may have tells a longer reply from one that fits.
    char reply[maxReplyBytes + 1] = {};
    int length = 0;
    // Reading stops once one byte past the limit has arrived. For example, 33 bytes against a
    // limit of 32 leaves length at 33, which is refused below.
    while (length <= maxReplyBytes && ! threadShouldExit())
    {
        const auto read = stream.read (reply + length, maxReplyBytes + 1 - length);
        if (read <= 0)
            break;
        length += read;
    }
    forget();
    if (threadShouldExit() || length > maxReplyBytes)
        return Result::noNewer;
    // lessThanVersion is false when either text fails to parse, so a reply that is not a version
    // gives noNewer.
    const auto newer = VersionHelper::lessThanVersion (currentVersion.toStdString(), std::string (reply, static_cast<std::size_t> (length)));
    return newer ? Result::newerAvailable : Result::noNewer;
}

namespace
{
/** Keeps the process's check until JUCE shuts down, so that it is joined before a plug-in's code is
    unloaded. */
class ProcessVersionCheck : public juce::DeletedAtShutdown
{
public:
    // Clears the instance so that a later getInstance creates a new holder instead of returning
    // the deleted one.
    ~ProcessVersionCheck() override { clearSingletonInstance(); }

    std::unique_ptr<VersionCheck> check;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ProcessVersionCheck)
};

JUCE_IMPLEMENT_SINGLETON (ProcessVersionCheck)
} // namespace

const VersionCheck* VersionCheck::forThisProcess (const juce::String& url, const juce::String& version)
{
    auto* holder = ProcessVersionCheck::getInstance();
    // An empty address creates nothing and returns null. Once a check exists, later addresses and
    // versions are ignored.
    if (holder->check == nullptr && url.isNotEmpty())
        holder->check = std::make_unique<VersionCheck> (juce::URL (url), version);
    return holder->check.get();
}
