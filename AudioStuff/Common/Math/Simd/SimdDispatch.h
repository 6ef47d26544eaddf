#pragma once

#include "AudioStuff/Common/Math/Simd/SimdPath.h"

/** Chooses the code path of the vectorised signal blocks at run time, from what the CPU running
    the program supports, so one binary is fastest where it can be and still runs everywhere.

    The vector functions (VectorMath) take the path chosen when the program starts, and the
    equaliser latches the path when it is initialised: neither looks it up on the audio thread. An
    override (for tests and benchmarks, or the environment variable WAVOLO_SIMD_PATH set to
    "scalar", "sse2", "avx2" or "avx512") selects a slower path, or the scalar reference;
    a path the CPU lacks is never chosen. */
namespace SimdDispatch
{
/** True when this CPU and operating system can run `path`. */
bool isSupported (SimdPath path) noexcept;

/** The fastest path this CPU supports. */
SimdPath bestSupported() noexcept;

/** The path blocks initialised now will use: the override when one is set and supported,
    otherwise the fastest supported one. Any thread. */
SimdPath active() noexcept;

/** Makes `active` return `path` (when supported) until the override is cleared. The vector
    functions follow at once, the equaliser at its next init. Not while blocks are processed. */
void setOverride (SimdPath path) noexcept;

/** Returns `active` to the fastest supported path, or to the environment's choice when
    WAVOLO_SIMD_PATH names one; the vector functions follow at once. */
void clearOverride() noexcept;

/** "scalar", "sse2", "avx2" or "avx512". */
const char* getName (SimdPath path) noexcept;
} // namespace SimdDispatch
