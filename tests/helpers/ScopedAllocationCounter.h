#pragma once

#include <cstddef>

/** Counts the heap allocations and releases made on the calling thread while it lives, so a test
    can prove that a piece of audio code allocates nothing:

        ScopedAllocationCounter counter;
        kernel.process (frames, 0, 0);
        EXPECT_EQ (counter.getAllocations(), 0u);

    Any executable that links the WavoloTestHelpers object library has the global operator new and
    delete (every form) and malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign and
    free replaced by counting versions that pass through to the C library. Calls on other threads
    and calls outside any counter's lifetime are not counted. Counters nest. Under AddressSanitizer
    only operator new and delete are counted, because the sanitizer owns the malloc family (the same
    under ThreadSanitizer). */
class ScopedAllocationCounter
{
public:
    /** Arms counting on this thread. */
    ScopedAllocationCounter() noexcept;

    /** Disarms counting on this thread, unless an outer counter is still alive. */
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    /** Allocations (new, malloc, calloc, realloc, aligned forms) on this thread since construction. */
    [[nodiscard]] std::size_t getAllocations() const noexcept;

    /** Releases of non-null pointers (delete, free) on this thread since construction. */
    [[nodiscard]] std::size_t getDeallocations() const noexcept;

    /** False in sanitizer builds, where only operator new and delete are counted. */
    [[nodiscard]] static bool countsMallocFamily() noexcept;

private:
    std::size_t allocationsAtStart;
    std::size_t deallocationsAtStart;
};
