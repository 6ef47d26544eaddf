/*
 * Serves one fixed body over HTTP on the loopback address. A thread accepts connections one at a
 * time. For each one it reads the request header byte by byte, records the first line, counts the
 * request, and may hold the reply back before sending a header and the body. The destructor wakes
 * the thread from both of its waits before joining it.
 */
#include "helpers/LocalHttpServer.h"

#include <memory>

LocalHttpServer::LocalHttpServer (juce::MemoryBlock responseBody, int holdReplyMs)
    : juce::Thread ("LocalHttpServer")
    , body (std::move (responseBody))
    , holdMs (holdReplyMs)
{
    // Port 0 lets the system choose; if binding fails, no thread starts and getPort() reports 0.
    if (listener.createListener (0, "127.0.0.1"))
        startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    signalThreadShouldExit();
    // Releases a reply still held in answer(), so the thread can finish before stopThread's
    // 5-second limit.
    stopHolding.signal();
    // Closing the listener wakes the thread from waitForNextConnection.
    listener.close();
    stopThread (5000);
}

juce::String LocalHttpServer::getLastRequestLine() const
{
    const juce::ScopedLock lock (requestLineLock);
    return lastRequestLine;
}

juce::URL LocalHttpServer::getUrl (const juce::String& path) const
{
    return juce::URL ("http://127.0.0.1:" + juce::String (getPort()) + "/" + path);
}

void LocalHttpServer::run()
{
    while (! threadShouldExit())
    {
        const std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

        // Null once the listener is closed, which ends the thread.
        if (connection == nullptr)
            return;

        answer (*connection);
    }
}

void LocalHttpServer::answer (juce::StreamingSocket& connection)
{
    // Reads the request up to the blank line that ends its header; a GET has no body.
    juce::MemoryOutputStream request;
    char byte = 0;

    // Stops at the blank line, after 2 seconds without data, or on a failed read. Reading one byte
    // at a time never consumes anything past the header.
    while (! request.toString().endsWith ("\r\n\r\n") && connection.waitUntilReady (true, 2000) == 1 && connection.read (&byte, 1, false) == 1)
        request.writeByte (byte);

    {
        const juce::ScopedLock lock (requestLineLock);
        lastRequestLine = request.toString().upToFirstOccurrenceOf ("\r\n", false, false);
    }
    // Counted before any hold, so a test sees the request while its reply is still held back.
    ++requests;
    // Destroying the server during the hold skips the reply: with holdMs 500 and destruction after
    // 100 ms, wait returns true and nothing is written.
    if (holdMs > 0 && stopHolding.wait (holdMs))
        return;
    // "Connection: close", because run() destroys the socket right after answer() returns.
    const auto header = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " + juce::String (body.getSize()) + "\r\nConnection: close\r\n\r\n";
    connection.write (header.toRawUTF8(), static_cast<int> (header.getNumBytesAsUTF8()));
    connection.write (body.getData(), static_cast<int> (body.getSize()));
}
