/*
 * Returns when the contract holds; otherwise prints its text, flushes standard error and aborts.
 */
#include "AudioStuff/Common/ContractCheck.h"

#include <cstdio>
#include <cstdlib>

void checkContract (bool holds, const char* text) noexcept
{
    if (holds)
        return;

    std::fprintf (stderr, "Assertion `%s' failed.\n", text);
    std::fflush (stderr);
    std::abort();
}
