#pragma once

#include <functional>

/** Lets a test on the message thread wait for work that other threads post to it. */
namespace MessageLoop
{
/** Dispatches pending messages until condition() is true or timeoutMs have passed.
    Returns the last value of condition(). */
bool runUntil (const std::function<bool()>& condition, int timeoutMs);
} // namespace MessageLoop
