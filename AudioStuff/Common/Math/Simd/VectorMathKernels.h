#pragma once

// The array functions of VectorMath over W-lane vectors, instantiated by one source file per
// instruction set (which forbids contraction into fused multiply-adds).

#include "AudioStuff/Common/Math/Simd/SimdVector.h"
#include "AudioStuff/Common/Math/Simd/VectorMathKernelTable.h"

namespace
{
float scalarExp (float x)
{
    return __builtin_expf (x);
}

float scalarSin (float x)
{
    return __builtin_sinf (x);
}

template <int W>
void expArray (const float* a, float* c, unsigned long n)
{
    applyElementwise<W> (
        a, c, n, [] (FloatVector<W> v)
        { return exponential<W> (v); },
        [] (FloatVector<W> v)
        { return exponentialDomain<W> (v); },
        scalarExp);
}

template <int W>
void sinArray (const float* a, float* c, unsigned long n)
{
    applyElementwise<W> (
        a, c, n, [] (FloatVector<W> v)
        { return sine<W> (v); },
        [] (FloatVector<W> v)
        { return sineDomain<W> (v); },
        scalarSin);
}

template <int W>
constexpr VectorMathKernelTable vectorMathKernels{expArray<W>, sinArray<W>};
} // namespace
