/*
 * Counts heap traffic per thread by replacing the global operator new and delete and, outside
 * sanitizer builds, the C malloc family with versions that bump thread-local totals before passing
 * to the C library's own allocator. The totals only grow while the thread's arming depth is above
 * zero. A counter snapshots the totals when it is built, raises the depth, and reports the
 * difference from its snapshot, so counters can nest. In sanitizer builds only the new and delete
 * forms are replaced, and they go through std::malloc, std::aligned_alloc and std::free, which the
 * sanitizer sees.
 */
#include "helpers/ScopedAllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC marks sanitizer builds with these macros; Clang is checked through __has_feature below.
#define WAVOLO_REPLACE_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAVOLO_REPLACE_MALLOC 0
#endif
#endif
#ifndef WAVOLO_REPLACE_MALLOC
// No sanitizer detected, so the malloc family is replaced too.
#define WAVOLO_REPLACE_MALLOC 1
#endif

namespace
{
// Trivial thread-locals live in the static TLS block of the executable: reading them never
// allocates, so the replaced allocator can use them without recursing.
thread_local int armedDepth = 0;
// Running totals for the thread that are never reset; counters read them as differences from their
// own snapshot.
thread_local std::size_t allocations = 0;
thread_local std::size_t deallocations = 0;

// Counts before the real call, so a failed allocation is counted as well.
void noteAllocation() noexcept
{
    if (armedDepth > 0)
        ++allocations;
}

void noteDeallocation (const void* pointer) noexcept
{
    // Null pointers are not counted: free (nullptr) or delete of null leaves the total unchanged.
    if (pointer != nullptr && armedDepth > 0)
        ++deallocations;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : allocationsAtStart (allocations)
    , deallocationsAtStart (deallocations)
{
    // A depth rather than a flag, so an inner counter's destructor leaves an outer one armed.
    ++armedDepth;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --armedDepth;
}

std::size_t ScopedAllocationCounter::getAllocations() const noexcept
{
    // Example: a total of 5 when built and 8 now gives 3.
    return allocations - allocationsAtStart;
}

std::size_t ScopedAllocationCounter::getDeallocations() const noexcept
{
    return deallocations - deallocationsAtStart;
}

bool ScopedAllocationCounter::countsMallocFamily() noexcept
{
    // Fixed at compile time, so a test can decide to skip before arming anything.
    return WAVOLO_REPLACE_MALLOC != 0;
}

//==============================================================================
#if WAVOLO_REPLACE_MALLOC

// glibc's own entry points; every replacement below forwards to the same allocator, so memory
// from any of them may be released by any other. Their names are reserved because they are the C
// library's own: declaring them is how a replacement reaches the real allocator.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C"
{
    // These go straight to the C library's allocator, past the replacements below.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace
{
// Calling __libc_malloc rather than malloc keeps operator new from being counted a second time by
// the replaced malloc.
void* rawAllocate (std::size_t size) noexcept
{
    return __libc_malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    return __libc_memalign (alignment, size);
}
void rawFree (void* pointer) noexcept
{
    __libc_free (pointer);
}
} // namespace

extern "C"
{
    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        // Counted as one allocation whatever the sizes; releasing the old block is not counted as
        // a deallocation.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        // Passed to memalign, which gives the same kind of block, so free releases it.
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        // The alignment must be a power of two and at least the pointer size: 64 passes, while 24
        // fails because 24 & 23 is 16. A rejected call is not counted and leaves *result
        // untouched.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        noteAllocation();
        void* pointer = __libc_memalign (alignment, size);
        // A failed allocation has already been counted here, and *result is left unchanged.
        if (pointer == nullptr)
            return ENOMEM;

        *result = pointer;
        return 0;
    }

    void free (void* pointer)
    {
        // Every block from the replacements above comes from the same allocator, so __libc_free
        // releases any of them.
        noteDeallocation (pointer);
        __libc_free (pointer);
    }
}

#else

namespace
{
void* rawAllocate (std::size_t size) noexcept
{
    // In sanitizer builds std::malloc reaches the sanitizer's allocator, so only the operator new
    // forms count.
    return std::malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    // Rounds the size up to a multiple of the alignment, which aligned_alloc requires: alignment
    // 64 and size 100 gives 128.
    return std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment);
}
void rawFree (void* pointer) noexcept
{
    std::free (pointer);
}
} // namespace

#endif

//==============================================================================
namespace
{
// Shared by the plain, array and aligned throwing forms.
void* countedNew (std::size_t size)
{
    noteAllocation();
    // A zero-byte request asks for one byte, so the pointer is never null on success and is
    // distinct from other live pointers.
    if (void* pointer = rawAllocate (size == 0 ? 1 : size))
        return pointer;
    // The throwing forms report failure only by throwing; the nothrow forms below return null
    // instead.
    throw std::bad_alloc();
}

void* countedNew (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (void* pointer = rawAllocateAligned (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

// Every delete form ends here; size and alignment hints are ignored because rawFree releases any
// block the raw helpers gave.
void countedDelete (void* pointer) noexcept
{
    noteDeallocation (pointer);
    rawFree (pointer);
}
} // namespace

void* operator new (std::size_t size)
{
    return countedNew (size);
}
void* operator new[] (std::size_t size)
{
    return countedNew (size);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return countedNew (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return countedNew (size, alignment);
}

// Counted even when the allocation fails and null is returned.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawAllocate (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawAllocate (size == 0 ? 1 : size);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawAllocateAligned (static_cast<std::size_t> (alignment), size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return rawAllocateAligned (static_cast<std::size_t> (alignment), size == 0 ? 1 : size);
}

// Null is passed through to rawFree, but noteDeallocation does not count it.
void operator delete (void* pointer) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer) noexcept
{
    countedDelete (pointer);
}
void operator delete (void* pointer, std::size_t) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer, std::size_t) noexcept
{
    countedDelete (pointer);
}
void operator delete (void* pointer, std::align_val_t) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer, std::align_val_t) noexcept
{
    countedDelete (pointer);
}
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept
{
    countedDelete (pointer);
}
void operator delete (void* pointer, const std::nothrow_t&) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept
{
    countedDelete (pointer);
}
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    countedDelete (pointer);
}
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    countedDelete (pointer);
}
