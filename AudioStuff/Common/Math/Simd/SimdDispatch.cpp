/*
 * Picks the SIMD path for the vector kernels: a process-wide override slot, seeded once from
 * WAVOLO_SIMD_PATH, is checked against what the CPU supports, and the fastest supported path is
 * the fallback. setOverride and clearOverride update the slot and then pass the resulting active()
 * path to VectorMath.
 */
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include "AudioStuff/Common/Math/Simd/VectorMath.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int noOverride = -1;

// The override named by WAVOLO_SIMD_PATH, read once.
int environmentOverride() noexcept
{
    // A static local runs the lambda only once; an unset variable, or a value matching no getName
    // string, gives noOverride.
    static const int fromEnvironment = []
    {
        // Read once, at the first dispatch, before any thread of the program changes the environment.
        if (const char* name = std::getenv ("WAVOLO_SIMD_PATH")) // NOLINT(concurrency-mt-unsafe)
            for (auto path : {SimdPath::scalar, SimdPath::sse2, SimdPath::avx2, SimdPath::avx512})
                if (std::strcmp (name, SimdDispatch::getName (path)) == 0)
                    return static_cast<int> (path);
        return noOverride;
    }();
    return fromEnvironment;
}

std::atomic<int>& overrideSlot() noexcept
{
    // Starts from the environment's choice, so active() follows WAVOLO_SIMD_PATH before any
    // setOverride call.
    static std::atomic<int> slot{environmentOverride()};
    return slot;
}
} // namespace

namespace SimdDispatch
{
bool isSupported (SimdPath path) noexcept
{
    switch (path)
    {
        case SimdPath::scalar:
        case SimdPath::sse2:
            return true;
#if defined(__x86_64__) || defined(__i386__)
        // libgcc's checks include the operating system's support for the wider registers.
        case SimdPath::avx2:
            return __builtin_cpu_supports ("avx2");
        case SimdPath::avx512:
            return __builtin_cpu_supports ("avx512f");
#else
        case SimdPath::avx2:
        case SimdPath::avx512:
            return false;
#endif
    }
    // Reached only for values outside the enumeration.
    return false;
}

SimdPath bestSupported() noexcept
{
    // Widest first; scalar is never returned, because sse2 always counts as supported.
    for (auto path : {SimdPath::avx512, SimdPath::avx2})
        if (isSupported (path))
            return path;
    return SimdPath::sse2;
}

SimdPath active() noexcept
{
    const int chosen = overrideSlot().load (std::memory_order_relaxed);
    // An unsupported override stays in the slot but is ignored, so the fastest supported path is
    // used instead.
    if (chosen != noOverride && isSupported (static_cast<SimdPath> (chosen)))
        return static_cast<SimdPath> (chosen);
    return bestSupported();
}

void setOverride (SimdPath path) noexcept
{
    overrideSlot().store (static_cast<int> (path), std::memory_order_relaxed);
    VectorMath::usePath (active());
}

void clearOverride() noexcept
{
    // Restores the environment's choice rather than noOverride, so a WAVOLO_SIMD_PATH setting
    // survives a clear.
    overrideSlot().store (environmentOverride(), std::memory_order_relaxed);
    VectorMath::usePath (active());
}

const char* getName (SimdPath path) noexcept
{
    switch (path)
    {
        case SimdPath::scalar:
            return "scalar";
        case SimdPath::sse2:
            return "sse2";
        case SimdPath::avx2:
            return "avx2";
        case SimdPath::avx512:
            return "avx512";
    }
    return "unknown";
}
} // namespace SimdDispatch
