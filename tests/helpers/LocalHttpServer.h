#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** A minimal HTTP server on 127.0.0.1 for tests: answers every request, on a port chosen by the
    system, with 200 OK and the same body, at once or after holding the reply back (a slow or
    hanging server). Runs on its own thread until destroyed. */
class LocalHttpServer : private juce::Thread
{
public:
    /** Starts listening; getPort() is 0 when no port could be bound. Each reply waits `holdReplyMs`
        after its request has arrived, or until the server is destroyed. */
    explicit LocalHttpServer (juce::MemoryBlock responseBody, int holdReplyMs = 0);

    /** Stops listening and joins the thread. */
    ~LocalHttpServer() override;

    /** The port the server listens on. */
    int getPort() const { return listener.getBoundPort(); }

    /** "http://127.0.0.1:<port>/" followed by `path`. */
    juce::URL getUrl (const juce::String& path) const;

    /** Number of requests received so far. */
    int getRequestCount() const { return requests; }

    /** The first line of the last request ("GET /path?query HTTP/1.1"). */
    juce::String getLastRequestLine() const;

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);

    juce::StreamingSocket listener;
    juce::MemoryBlock body;
    int holdMs;
    juce::WaitableEvent stopHolding{true};
    std::atomic<int> requests{0};
    mutable juce::CriticalSection requestLineLock;
    juce::String lastRequestLine;
};
