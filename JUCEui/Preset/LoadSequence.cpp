/*
 * Orders whole-state changes with a recursive lock and an atomic counter: holdAsLatest and reserve
 * advance the counter, and isLatest checks that a reserved place still equals it.
 */
#include "JUCEui/Preset/LoadSequence.h"

LoadSequence::Hold LoadSequence::holdAsLatest()
{
    Hold held (lock);
    latest.fetch_add (1, std::memory_order_acq_rel);
    return held;
}

LoadSequence::Hold LoadSequence::hold()
{
    return Hold (lock);
}

std::uint64_t LoadSequence::reserve() noexcept
{
    return latest.fetch_add (1, std::memory_order_acq_rel) + 1;
}

bool LoadSequence::isLatest (std::uint64_t place) const noexcept
{
    return latest.load (std::memory_order_acquire) == place;
}
