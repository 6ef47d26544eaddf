/*
 * Sends each VectorMath array function to the kernel table of one SIMD path. The chosen table's
 * address sits in a function-local static atomic, set on first use from SimdDispatch::active() and
 * replaced by usePath. Each public function loads that pointer once and forwards its arguments
 * unchanged. A path change therefore takes effect from the next call, while a call already running
 * finishes on the table it loaded.
 */
#include "AudioStuff/Common/Math/Simd/VectorMath.h"

#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "AudioStuff/Common/Math/Simd/VectorMathKernelTable.h"

#include <atomic>

namespace
{
// Any path without its own case, scalar included, falls through to the scalar table.
const VectorMathKernelTable& tableFor (SimdPath path) noexcept
{
    switch (path)
    {
        case SimdPath::sse2:
            return vectorMathSse2;
        case SimdPath::avx2:
            return vectorMathAvx2;
        case SimdPath::avx512:
            return vectorMathAvx512;
        case SimdPath::scalar:
            break;
    }
    return vectorMathScalar;
}

/** The table of the path chosen when the program starts, replaced only when a test or benchmark
    changes the dispatcher's override: a call reads one pointer, nothing more. */
std::atomic<const VectorMathKernelTable*>& chosenTable() noexcept
{
    // Initialised once, on whichever of activeTable or usePath runs first; C++ makes that first
    // initialisation thread-safe.
    static std::atomic<const VectorMathKernelTable*> table{&tableFor (SimdDispatch::active())};
    return table;
}

const VectorMathKernelTable& activeTable() noexcept
{
    // A relaxed load reads only the pointer; the tables it points to are constant objects defined
    // at namespace scope.
    return *chosenTable().load (std::memory_order_relaxed);
}
} // namespace

namespace VectorMath
{
void usePath (SimdPath path) noexcept
{
    // Later calls on every thread see the new table; calls already running keep theirs.
    chosenTable().store (&tableFor (path), std::memory_order_relaxed);
}

void exp (const float* a, float* c, unsigned long n) noexcept
{
    activeTable().exp (a, c, n);
}

void sin (const float* a, float* c, unsigned long n) noexcept
{
    activeTable().sin (a, c, n);
}

void sinOfAffine (const float* a, float scale, float offset, float* c, unsigned long n) noexcept
{
    activeTable().sinOfAffine (a, scale, offset, c, n);
}

void frac (float* a, unsigned long n) noexcept
{
    activeTable().frac (a, n);
}

void wrappedRamp (float start, float step, float* c, unsigned long n) noexcept
{
    activeTable().wrappedRamp (start, step, c, n);
}

void shiftedFractions (const float* a, const float* b, float s, float* c, unsigned long n) noexcept
{
    activeTable().shiftedFractions (a, b, s, c, n);
}

void mulMulScalarAdd (const float* a, const float* b, float s, const float* c, float* e, unsigned long n) noexcept
{
    activeTable().mulMulScalarAdd (a, b, s, c, e, n);
}

bool isUniform (const float* values, unsigned long n) noexcept
{
    // n must be at least 1, because the kernels read values[0] before anything else.
    return activeTable().isUniform (values, n);
}

void cyclePositions (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period) noexcept
{
    activeTable().cyclePositions (offsetPercent, out, n, framesToBeats, firstBeat, lagBeats, period);
}
} // namespace VectorMath
