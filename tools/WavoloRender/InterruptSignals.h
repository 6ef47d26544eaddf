#pragma once

/** Catches the signals that ask a render to stop (SIGINT, SIGTERM, SIGHUP) while it lives, so
    that the render can stop at the next chunk and delete its temporary files instead of dying
    with them on disk. */
class InterruptSignals
{
public:
    /** Installs the handlers. */
    InterruptSignals();

    /** Restores the handlers there were before. */
    ~InterruptSignals();

    /** The signal that arrived, or 0. Any thread. */
    static int received() noexcept;

    /** When a signal arrived: dies of it with its default action, as an interrupted program
        should, so that a shell or script sees the interruption. */
    static void dieOfReceivedSignal();

    InterruptSignals (const InterruptSignals&) = delete;
    InterruptSignals& operator= (const InterruptSignals&) = delete;
};
