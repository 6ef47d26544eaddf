#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <mutex>

/** Puts the changes that replace an instance's whole state (preset loads from the browser, host
    program changes, host state restores) in one order across threads, so that the change made
    last wins whatever thread each came from. A change made now runs at once, holding a lock shared
    with every other change. A change asked for on a thread that must not wait (the audio thread)
    takes its place in the order when it is asked for and runs later, and only when no change was
    made since: nothing left pending from before a change applies after it.

    Threads: reserve() on any thread, lock-free; everything else on any thread but the audio
    thread. The lock may be taken again by the thread that holds it (a program change loads a
    preset, which is a change of its own). */
class LoadSequence
{
public:
    using Hold = std::unique_lock<std::recursive_mutex>;

    LoadSequence() = default;

    /** Waits for a change under way on another thread, then holds the lock, counted as the latest
        change, while the returned object lives. */
    [[nodiscard]] Hold holdAsLatest();

    /** Holds the lock while the returned object lives, without counting as a change: for work that
        reads or rearranges what the changes write (the loaded preset, the preset list). */
    [[nodiscard]] Hold hold();

    /** Takes the next place in the order for a change that runs later (see isLatest). Any thread:
        neither locks nor allocates. */
    [[nodiscard]] std::uint64_t reserve() noexcept;

    /** Whether no change was made or reserved after the one reserved as `place`. Call it holding
        the lock, and run the change before letting go. */
    [[nodiscard]] bool isLatest (std::uint64_t place) const noexcept;

private:
    std::recursive_mutex lock;
    // The place of the change made or reserved last.
    std::atomic<std::uint64_t> latest{0};

    JUCE_DECLARE_NON_COPYABLE (LoadSequence)
};
