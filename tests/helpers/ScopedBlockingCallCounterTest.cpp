/*
 * Checks which calls the blocking-call counter sees, how the running total grows step by step, and
 * that it counts nothing on other threads or while no counter is alive. The fixture skips every
 * test in builds where the sanitizer owns these functions.
 */
#include "helpers/ScopedBlockingCallCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

class ScopedBlockingCallCounterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ScopedBlockingCallCounter::isCounting())
            GTEST_SKIP() << "the sanitizer owns these functions in this build";
    }
};

TEST_F (ScopedBlockingCallCounterTest, CountsLocksSleepsAndFileOpensOnThisThreadOnly)
{
    // Made before the counter so that building the mutex cannot affect the count.
    std::mutex mutex;
    ScopedBlockingCallCounter counter;

    {
        // Locking std::mutex reaches pthread_mutex_lock; the unlock is not counted.
        const std::scoped_lock lock (mutex);
    }
    EXPECT_EQ (counter.getBlockingCalls(), 1u);
    EXPECT_STREQ (ScopedBlockingCallCounter::getLastCall(), "pthread_mutex_lock");

    if (auto* file = std::fopen ("/proc/self/stat", "r"))
        std::fclose (file);
    EXPECT_STREQ (ScopedBlockingCallCounter::getLastCall(), "fopen");

    const int descriptor = ::open ("/proc/self/stat", O_RDONLY);
    ::close (descriptor);
    usleep (1);
    // Four calls: the lock, fopen, open and usleep. fclose and close are not counted.
    EXPECT_EQ (counter.getBlockingCalls(), 4u);

    // The C library's shared generator, which the counter must see.
    std::srand (1);    // NOLINT(cert-msc32-c, cert-msc51-cpp, concurrency-mt-unsafe)
    (void)std::rand(); // NOLINT(cert-msc30-c, cert-msc50-cpp, concurrency-mt-unsafe)
    // srand and rand add two calls, making six.
    EXPECT_EQ (counter.getBlockingCalls(), 6u) << "the C library's shared generator locks";
    EXPECT_STREQ (ScopedBlockingCallCounter::getLastCall(), "rand");

    std::thread other ([&mutex]
                       { const std::scoped_lock lock (mutex); });
    other.join();
    // Reaching seven requires that starting the thread adds no counted call on this thread.
    EXPECT_EQ (counter.getBlockingCalls(), 7u) << "only the join counts; the other thread's lock does not";
    EXPECT_STREQ (ScopedBlockingCallCounter::getLastCall(), "pthread_join");
}

TEST_F (ScopedBlockingCallCounterTest, CountsNothingOutsideItsLifetime)
{
    std::mutex mutex;
    std::size_t calls = 0;

    {
        ScopedBlockingCallCounter counter;
        // Read while the counter is still alive and armed.
        calls = counter.getBlockingCalls();
    }
    {
        // No counter is alive here, so the depth is zero and this lock is not counted.
        const std::scoped_lock lock (mutex);
    }

    // A new counter starts from the current total, so it reads zero until something is counted.
    ScopedBlockingCallCounter counter;
    EXPECT_EQ (calls, 0u);
    EXPECT_EQ (counter.getBlockingCalls(), 0u);
}
