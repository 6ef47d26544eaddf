#include "AudioStuff/Common/Math/Simd/VectorMath.h"

#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "AudioStuff/Common/Math/Simd/VectorMathKernelTable.h"

namespace
{
const VectorMathKernelTable& activeTable() noexcept
{
    switch (SimdDispatch::active())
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
} // namespace

namespace VectorMath
{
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

bool isUniform (const float* values, unsigned long n) noexcept
{
    return activeTable().isUniform (values, n);
}

void cyclePositions (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period) noexcept
{
    activeTable().cyclePositions (offsetPercent, out, n, framesToBeats, firstBeat, lagBeats, period);
}
} // namespace VectorMath
