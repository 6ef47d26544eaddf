#include "helpers/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own dispatch step. Its public wrapper, runDispatchLoopUntil, needs modal loops,
// which the plug-in build leaves off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

bool MessageLoop::runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

void MessageLoop::runFor (int timeMs)
{
    runUntil ([]
              { return false; },
              timeMs);

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
