/*
 * Checks that scalar, SSE2 and the best path report as supported, that an override sets the active
 * path, falling back to the best supported path when the CPU lacks it, and that clearing restores
 * that best path.
 */
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include <gtest/gtest.h>

TEST (SimdDispatch, OverrideSelectsASupportedPathUntilCleared)
{
    EXPECT_TRUE (SimdDispatch::isSupported (SimdPath::scalar));
    EXPECT_TRUE (SimdDispatch::isSupported (SimdPath::sse2));
    EXPECT_TRUE (SimdDispatch::isSupported (SimdDispatch::bestSupported()));

    SimdDispatch::setOverride (SimdPath::scalar);
    EXPECT_EQ (SimdDispatch::active(), SimdPath::scalar);

    // A path the CPU lacks is never chosen.
    SimdDispatch::setOverride (SimdPath::avx512);
    // The expected path depends on the CPU running the test.
    EXPECT_EQ (SimdDispatch::active(), SimdDispatch::isSupported (SimdPath::avx512) ? SimdPath::avx512 : SimdDispatch::bestSupported());

    SimdDispatch::clearOverride();
    EXPECT_EQ (SimdDispatch::active(), SimdDispatch::bestSupported());
}
