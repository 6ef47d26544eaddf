#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** A minimal HTTP server on 127.0.0.1 for tests: answers every request, on a port chosen by the
    system, with 200 OK and the same body. Runs on its own thread until destroyed. */
class LocalHttpServer : private juce::Thread
{
public:
    /** Starts listening; getPort() is 0 when no port could be bound. */
    explicit LocalHttpServer (juce::MemoryBlock responseBody);

    /** Stops listening and joins the thread. */
    ~LocalHttpServer() override;

    /** The port the server listens on. */
    int getPort() const { return listener.getBoundPort(); }

    /** "http://127.0.0.1:<port>/" followed by `path`. */
    juce::URL getUrl (const juce::String& path) const;

    /** Number of requests received so far. */
    int getRequestCount() const { return requests; }

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);

    juce::StreamingSocket listener;
    juce::MemoryBlock body;
    std::atomic<int> requests{0};
};
