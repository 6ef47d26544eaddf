/*
 * Checks the allocation counter against allocation patterns whose counts are known: operator new
 * and delete, the malloc family, nested counters, and another thread. Each test reads the counts
 * into locals before asserting.
 */
#include "helpers/ScopedAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Stores pointers where the optimiser cannot see them, so no allocation is elided.
void* volatile sink = nullptr;
} // namespace

TEST (ScopedAllocationCounter, CountsNewAndDelete)
{
    ScopedAllocationCounter counter;
    {
        // Two allocations: the vector object owned by the unique_ptr and its buffer of 16 ints.
        // Both are released at the end of the block.
        auto values = std::make_unique<std::vector<int>> (16);
        sink = values->data();
    }
    // Reading both counts before any EXPECT keeps gtest's own allocations out of them.
    const auto allocations = counter.getAllocations();
    const auto deallocations = counter.getDeallocations();
    EXPECT_EQ (allocations, 2u);
    EXPECT_EQ (deallocations, 2u);
}

TEST (ScopedAllocationCounter, CountsTheMallocFamily)
{
    if (! ScopedAllocationCounter::countsMallocFamily())
        GTEST_SKIP() << "the sanitizer owns malloc in this build";

    ScopedAllocationCounter counter;
    void* block = std::malloc (64);
    sink = block;
    block = std::realloc (block, 128);
    sink = block;
    std::free (block);
    std::free (nullptr);
    void* aligned = nullptr;
    // An alignment of 64 is a power of two and at least the pointer size, so the call succeeds and
    // returns 0.
    const int result = posix_memalign (&aligned, 64, 32);
    sink = aligned;
    std::free (aligned);
    const auto allocations = counter.getAllocations();
    const auto deallocations = counter.getDeallocations();
    EXPECT_EQ (result, 0);
    // Three allocations come from malloc, realloc and posix_memalign. Two deallocations come from
    // the two non-null frees; free (nullptr) and realloc's release of the old block add nothing.
    EXPECT_EQ (allocations, 3u);
    EXPECT_EQ (deallocations, 2u);
}

TEST (ScopedAllocationCounter, CountsPerThreadAndNests)
{
    ScopedAllocationCounter outer;
    {
        ScopedAllocationCounter inner;
        sink = new int (1);
        delete static_cast<int*> (sink);
        EXPECT_EQ (inner.getAllocations(), 1u);
    }
    // The inner counter's allocation also shows here, because both counters read the same
    // per-thread total.
    EXPECT_EQ (outer.getAllocations(), 1u) << "the outer counter stays armed after the inner one ends";

    std::size_t countedOnOtherThread = 0;
    std::thread other ([&countedOnOtherThread]
                       {
                           ScopedAllocationCounter counter;
                           for (int i = 0; i < 10; ++i)
                           {
                               sink = new int (i);
                               delete static_cast<int*> (sink);
                           }
                           countedOnOtherThread = counter.getAllocations(); });
    // The snapshot is taken after the thread starts, so the comparison after join measures only
    // what the other thread did while running.
    const auto afterStart = outer.getAllocations(); // std::thread's own state, made on this thread
    other.join();
    EXPECT_EQ (countedOnOtherThread, 10u);
    EXPECT_EQ (outer.getAllocations(), afterStart) << "the other thread's allocations must not count here";
}
