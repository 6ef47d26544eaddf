#pragma once

#include <cstddef>

/** Counts the calls that can block, made on the calling thread while it lives, so a test can prove
    that audio code takes no lock, waits for nothing and opens no file:

        ScopedBlockingCallCounter counter;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (counter.getBlockingCalls(), 0u) << counter.getLastCall();

    Any executable that links the WavoloTestHelpers object library has these C library functions
    replaced by counting versions that forward to the real ones: pthread_mutex_lock and
    pthread_mutex_timedlock, pthread_rwlock_rdlock and pthread_rwlock_wrlock, pthread_cond_wait and
    pthread_cond_timedwait, sem_wait and sem_timedwait, pthread_join, nanosleep, clock_nanosleep and
    usleep, open, open64, openat, fopen and fopen64, and the C library's shared random generator
    (rand, random, srand and srandom), which takes a lock inside the library. Other locks taken
    inside the C library itself are not seen. Calls on other threads and outside any counter's lifetime are not counted. Counters
    nest. Sanitizer builds leave the functions to the sanitizer and count nothing. */
class ScopedBlockingCallCounter
{
public:
    /** Arms counting on this thread. */
    ScopedBlockingCallCounter() noexcept;

    /** Disarms counting on this thread, unless an outer counter is still alive. */
    ~ScopedBlockingCallCounter();

    ScopedBlockingCallCounter (const ScopedBlockingCallCounter&) = delete;
    ScopedBlockingCallCounter& operator= (const ScopedBlockingCallCounter&) = delete;

    /** Blocking calls on this thread since construction. */
    [[nodiscard]] std::size_t getBlockingCalls() const noexcept;

    /** The name of the last blocking call counted on this thread, or "none". */
    [[nodiscard]] static const char* getLastCall() noexcept;

    /** False in sanitizer builds, where nothing is counted. */
    [[nodiscard]] static bool isCounting() noexcept;

private:
    std::size_t callsAtStart;
};
