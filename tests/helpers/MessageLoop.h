#pragma once

#include <functional>

/** Lets a test on the message thread wait for work that other threads post to it. */
namespace MessageLoop
{
/** Dispatches pending messages until condition() is true or timeoutMs have passed.
    Returns the last value of condition(). */
bool runUntil (const std::function<bool()>& condition, int timeoutMs);

/** Dispatches messages for timeMs, as an idle host's message loop does, then every message still
    pending, so that nothing posted by then outlives what the caller deletes next. */
void runFor (int timeMs);
} // namespace MessageLoop
