#pragma once

// The array functions of VectorMath over W-lane vectors, instantiated by one source file per
// instruction set (which forbids contraction into fused multiply-adds).

#include "AudioStuff/Common/Math/Simd/SimdVector.h"
#include "AudioStuff/Common/Math/Simd/VectorMathKernelTable.h"

namespace
{
template <int W>
void expArray (const float* a, float* c, unsigned long n)
{
    applyElementwise<W, Exponential> (a, c, n);
}

template <int W>
void sinArray (const float* a, float* c, unsigned long n)
{
    applyElementwise<W, Sine> (a, c, n);
}

template <int W>
bool isUniform (const float* values, unsigned long frames)
{
    const float first = values[0];
    const auto reference = broadcast<W> (first);
    IntVector<W> differs{};
    unsigned long i = 0;
    for (; i + W <= frames; i += W)
        differs |= load<W> (values + i) != reference;
    for (int lane = 0; lane < W; ++lane)
        if (differs[lane] != 0)
            return false;
    for (; i < frames; ++i)
        if (values[i] != first)
            return false;
    return true;
}

/** The exact remainder of a by the period (std::fmod), for lanes whose quotient lies below 2^29:
    the product of the truncated quotient and the period is then exact in double precision, and
    so is the remainder. The remainder has the sign of a and does not depend on the period's, so
    the work is done on magnitudes. Other lanes (huge quotients, non-finite values) take the
    C library's. */
template <int W>
inline FloatVector<W> remainderOfLanes (FloatVector<W> a, float period) noexcept
{
    using F = FloatVector<W>;
    using D = DoubleVector<W>;
    using I = IntVector<W>;
    const I signBit = (I)broadcast<W> (-0.0f);
    const double divisor = __builtin_fabs (static_cast<double> (period));
    const D magnitude = __builtin_convertvector((F)((I)a & ~signBit), D);
    const D quotient = magnitude * (1.0 / divisor);
    const auto representable = quotient < 536870912.0;
    const D truncated = __builtin_convertvector(__builtin_convertvector(representable ? quotient : D{}, I), D);
    // The rounded quotient can be one off either way; the remainder lies in 0..divisor.
    D r = magnitude - truncated * divisor;
    r = r < 0.0 ? r + divisor : r;
    r = r >= divisor ? r - divisor : r;
    F result = (F)((I) __builtin_convertvector(r, F) | ((I)a & signBit));
    if (anyLane<W> (__builtin_convertvector(~representable, I)))
        for (int j = 0; j < W; ++j)
            if (! (quotient[j] < 536870912.0))
                result[j] = __builtin_fmodf (a[j], period);
    return result;
}

/** remainderOfLanes on native-width halves. */
template <int W>
inline FloatVector<W> remainderOf (FloatVector<W> a, float period) noexcept
{
    return onHalves<W> (a, [period] (auto half)
                        { return remainderOfLanes<sizeof (half) / sizeof (float)> (half, period); });
}

template <int W>
void cyclePositions (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period)
{
    DoubleVector<W> laneIndices;
    for (int j = 0; j < W; ++j)
        laneIndices[j] = j;
    for (unsigned long i = 0; i < n; i += W)
    {
        FloatVector<W> offsets{};
        const unsigned long count = n - i < W ? n - i : W;
        if (offsetPercent != nullptr)
        {
            if (count == W)
                offsets = load<W> (offsetPercent + i);
            else
                for (unsigned long j = 0; j < count; ++j)
                    offsets[j] = offsetPercent[i + j];
            offsets = offsets / 100.0f;
        }
        const DoubleVector<W> frame = laneIndices + static_cast<double> (i);
        const auto position = __builtin_convertvector(frame * framesToBeats + static_cast<double> (firstBeat), FloatVector<W>) - lagBeats;
        auto w = remainderOf<W> (offsets * period + position, period);
        w = w < 0.0f ? w + period : w;
        w = w >= period ? FloatVector<W>{} : w;
        if (count == W)
            store<W> (out + i, w);
        else
            for (unsigned long j = 0; j < count; ++j)
                out[i + j] = w[j];
    }
}

/** a - trunc (a), in place: integral parts below 2^23 through a 32-bit conversion (larger floats
    are integers already), the truncation keeping the sign of a, as std::trunc does. */
template <int W>
void fractionalParts (float* a, unsigned long n)
{
    using F = FloatVector<W>;
    using I = IntVector<W>;
    const I signBit = (I)broadcast<W> (-0.0f);
    const auto fraction = [signBit] (F v)
    {
        const F magnitude = (F)((I)v & ~signBit);
        const auto small = magnitude < 8388608.0f;
        F whole = __builtin_convertvector(__builtin_convertvector(small ? v : F{}, I), F);
        whole = small ? (F)((I)whole | ((I)v & signBit)) : v;
        return v - whole;
    };
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (a + i, fraction (load<W> (a + i)));
    if (i < n)
    {
        float lanes[W] = {};
        for (unsigned long j = i; j < n; ++j)
            lanes[j - i] = a[j];
        store<W> (lanes, fraction (load<W> (lanes)));
        for (unsigned long j = i; j < n; ++j)
            a[j] = lanes[j - i];
    }
}

template <int W>
constexpr VectorMathKernelTable vectorMathKernels{expArray<W>, sinArray<W>, isUniform<W>, cyclePositions<W>, fractionalParts<W>};
} // namespace
