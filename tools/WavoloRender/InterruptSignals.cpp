/*
 * The constructor installs record for SIGINT, SIGTERM and SIGHUP and keeps the earlier actions,
 * and the destructor restores them. The handler only stores the signal number in a lock-free
 * atomic. received() reads that number, and dieOfReceivedSignal re-raises the signal.
 */
#include "tools/WavoloRender/InterruptSignals.h"

#include <atomic>
#include <csignal>

namespace
{
constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
// Holds each signal's earlier action, in the same order as signals.
struct sigaction previous[std::size (signals)];
std::atomic<int> receivedSignal{0};
static_assert (std::atomic<int>::is_always_lock_free); // written in a signal handler

extern "C" void record (int signal)
{
    receivedSignal = signal;
}
} // namespace

InterruptSignals::InterruptSignals()
{
    struct sigaction action = {};
    action.sa_handler = record;
    action.sa_flags = SA_RESTART; // file reads and writes carry on; the render stops between chunks
    sigemptyset (&action.sa_mask);

    for (size_t i = 0; i < std::size (signals); ++i)
        sigaction (signals[i], &action, &previous[i]);
}

InterruptSignals::~InterruptSignals()
{
    for (size_t i = 0; i < std::size (signals); ++i)
        sigaction (signals[i], &previous[i], nullptr);
}

int InterruptSignals::received() noexcept
{
    return receivedSignal;
}

void InterruptSignals::dieOfReceivedSignal()
{
    if (const auto signal = receivedSignal.load(); signal != 0)
    {
        // The default action is restored first, because otherwise raise would only reach record
        // again and the program would carry on.
        std::signal (signal, SIG_DFL);
        std::raise (signal);
    }
}
