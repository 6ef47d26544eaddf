/*
 * Interposes on C library calls that can block. Each exported replacement, when its thread is
 * armed, counts the call and records its name in thread-local state, then forwards to the next
 * definition of the same name, found through dlsym (RTLD_NEXT) and cached. Counters snapshot the
 * per-thread total and raise an arming depth, as the allocation counter does. Sanitizer builds
 * compile none of the replacements, so nothing is counted there.
 */
#include "helpers/ScopedBlockingCallCounter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Both sanitizers intercept these functions themselves.
#define WAVOLO_REPLACE_BLOCKING_CALLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define WAVOLO_REPLACE_BLOCKING_CALLS 0
#endif
#endif
#ifndef WAVOLO_REPLACE_BLOCKING_CALLS
#define WAVOLO_REPLACE_BLOCKING_CALLS 1
#endif

namespace
{
// Trivial thread-locals live in the static TLS block of the executable: reading them takes no lock
// and allocates nothing, so the replacements below can use them.
thread_local int armedDepth = 0;
thread_local std::size_t blockingCalls = 0;
// A string literal from the forwarding macro, so it never dangles; it keeps the last name recorded
// on this thread and is not reset when a counter starts.
thread_local const char* lastCall = "none";

// Marked maybe_unused because sanitizer builds define no caller.
[[maybe_unused]] void noteBlockingCall (const char* name) noexcept
{
    if (armedDepth > 0)
    {
        ++blockingCalls;
        lastCall = name;
    }
}
} // namespace

ScopedBlockingCallCounter::ScopedBlockingCallCounter() noexcept
    : callsAtStart (blockingCalls)
{
    // A depth rather than a flag, so nested counters stay armed until the outermost ends.
    ++armedDepth;
}

ScopedBlockingCallCounter::~ScopedBlockingCallCounter()
{
    --armedDepth;
}

std::size_t ScopedBlockingCallCounter::getBlockingCalls() const noexcept
{
    // Example: a total of 3 when built and 7 now gives 4.
    return blockingCalls - callsAtStart;
}

const char* ScopedBlockingCallCounter::getLastCall() noexcept
{
    return lastCall;
}

bool ScopedBlockingCallCounter::isCounting() noexcept
{
    return WAVOLO_REPLACE_BLOCKING_CALLS != 0;
}

//==============================================================================
#if WAVOLO_REPLACE_BLOCKING_CALLS

namespace
{
/** The C library's definition of `name`, the next one after this executable's. Looked up on first
    use; the lookup itself goes through the dynamic linker's own locks, not the functions here. */
template <typename Function>
Function* real (Function*& cached, const char* name) noexcept
{
    // Resolved on first use and cached in the caller's static pointer; later calls skip dlsym.
    if (cached == nullptr)
        cached = reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));

    return cached;
}

// Counts first, then forwards through a static pointer typed like the real function, for example
// nextpthread_mutex_lock. Because it ends in a return, each use must be the last statement of its
// function.
#define WAVOLO_FORWARD(function, ...)                       \
    noteBlockingCall (#function);                           \
    static decltype (&::function) next##function = nullptr; \
    return real (next##function, #function) (__VA_ARGS__)

/** open's optional mode argument from `arguments` (started after `flags`), or 0 when `flags`
    carry none. */
mode_t modeArgument (int flags, va_list arguments) noexcept
{
    // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits must be present; an open with
    // only O_DIRECTORY reads no mode.
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    // The mode travels as an int through the variadic arguments, so it is read as int.
    return takesMode ? static_cast<mode_t> (va_arg (arguments, int)) : 0;
}
} // namespace

// Exported, so that calls from shared libraries (libstdc++'s thread join, for one) reach them too.
#pragma GCC visibility push(default)
extern "C"
{
    // Only the caller's lock call is seen; the unlock is not replaced.
    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        WAVOLO_FORWARD (pthread_mutex_lock, mutex);
    }
    int pthread_mutex_timedlock (pthread_mutex_t* mutex, const timespec* timeout)
    {
        WAVOLO_FORWARD (pthread_mutex_timedlock, mutex, timeout);
    }
    int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
    {
        WAVOLO_FORWARD (pthread_rwlock_rdlock, lock);
    }
    int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
    {
        WAVOLO_FORWARD (pthread_rwlock_wrlock, lock);
    }
    int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
    {
        // One count per wait, although the wait also relocks the mutex inside the library.
        WAVOLO_FORWARD (pthread_cond_wait, condition, mutex);
    }
    int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* timeout)
    {
        WAVOLO_FORWARD (pthread_cond_timedwait, condition, mutex, timeout);
    }
    int sem_wait (sem_t* semaphore)
    {
        WAVOLO_FORWARD (sem_wait, semaphore);
    }
    int sem_timedwait (sem_t* semaphore, const timespec* timeout)
    {
        WAVOLO_FORWARD (sem_timedwait, semaphore, timeout);
    }
    int pthread_join (pthread_t thread, void** result)
    {
        WAVOLO_FORWARD (pthread_join, thread, result);
    }
    int nanosleep (const timespec* duration, timespec* remaining)
    {
        WAVOLO_FORWARD (nanosleep, duration, remaining);
    }
    int clock_nanosleep (clockid_t clock, int flags, const timespec* duration, timespec* remaining)
    {
        WAVOLO_FORWARD (clock_nanosleep, clock, flags, duration, remaining);
    }
    int usleep (useconds_t microseconds)
    {
        WAVOLO_FORWARD (usleep, microseconds);
    }
    // The C library's generator guards its one shared state with a lock of its own.
    int rand()
    {
        WAVOLO_FORWARD (rand);
    }
    long random()
    {
        WAVOLO_FORWARD (random);
    }
    void srand (unsigned int seed)
    {
        WAVOLO_FORWARD (srand, seed);
    }
    void srandom (unsigned int seed)
    {
        WAVOLO_FORWARD (srandom, seed);
    }
    FILE* fopen (const char* path, const char* mode)
    {
        WAVOLO_FORWARD (fopen, path, mode);
    }
    FILE* fopen64 (const char* path, const char* mode)
    {
        WAVOLO_FORWARD (fopen64, path, mode);
    }

    int open (const char* path, int flags, ...)
    {
        va_list arguments;
        va_start (arguments, flags);
        // The mode is read before forwarding; when the flags take none, 0 is passed, and the real
        // open does not read it.
        const mode_t mode = modeArgument (flags, arguments);
        va_end (arguments);

        WAVOLO_FORWARD (open, path, flags, mode);
    }

    int open64 (const char* path, int flags, ...)
    {
        va_list arguments;
        va_start (arguments, flags);
        const mode_t mode = modeArgument (flags, arguments);
        va_end (arguments);

        WAVOLO_FORWARD (open64, path, flags, mode);
    }

    int openat (int directory, const char* path, int flags, ...)
    {
        va_list arguments;
        va_start (arguments, flags);
        const mode_t mode = modeArgument (flags, arguments);
        va_end (arguments);

        WAVOLO_FORWARD (openat, directory, path, flags, mode);
    }
}
#pragma GCC visibility pop

#endif
