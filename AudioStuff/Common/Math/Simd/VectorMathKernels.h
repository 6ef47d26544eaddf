#pragma once

// The array functions of VectorMath over W-lane vectors, instantiated by one source file per
// instruction set (which forbids contraction into fused multiply-adds).

#include "AudioStuff/Common/Math/Simd/SimdVector.h"
#include "AudioStuff/Common/Math/Simd/VectorMathKernelTable.h"
#include "AudioStuff/Common/Math/Units.h"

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
void sinOfAffineArray (const float* a, float scale, float offset, float* c, unsigned long n)
{
    // Rounded after the product and after the sum, as the separate passes round.
    applyElementwise<W, Sine> (a, c, n, [scale, offset] (auto v)
                               { return v * scale + offset; });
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

/** The lanes a vector of W floats is worked in when its lanes go to double precision: as many
    as one native register holds in doubles. */
template <int W>
constexpr int doubleLanes = W == 1 ? 1 : W / 2;

/** x = offsetCycles * period + position for H frames, with position = float (frame *
    framesToBeats + firstBeat) - lagBeats: the value whose remainder by the period cyclePositions
    writes. */
template <int H>
inline FloatVector<H> cycleValues (FloatVector<H> offsetCycles, DoubleVector<H> frame, double framesToBeats, float firstBeat, float lagBeats, float period) noexcept
{
    const auto position = __builtin_convertvector(frame * framesToBeats + static_cast<double> (firstBeat), FloatVector<H>) - lagBeats;
    return offsetCycles * period + position;
}

/** A remainder m of x by the period (exact, within one divisor below 0 or above the divisor)
    wrapped into 0 <= w < period and rounded to float once; a zero keeps the sign of x, as fmod's
    does. */
template <int H>
inline FloatVector<H> wrappedPosition (DoubleVector<H> m, FloatVector<H> x, double divisor, float period) noexcept
{
    using F = FloatVector<H>;
    using I = IntVector<H>;
    const I signBit = bitCast<I> (broadcast<H> (-0.0f));
    m = m < 0.0 ? m + divisor : m;
    m = m >= divisor ? m - divisor : m;
    const F rounded = __builtin_convertvector(m, F);
    const F w = __builtin_convertvector(m == 0.0, I) != 0 ? bitCast<F> (bitCast<I> (x) & signBit) : rounded;
    return w >= period ? F{} : w;
}

/** cyclePositions for H frames (H lanes of double precision fill one register). The remainder
    of x by T is worked out as a floor remainder m = x - floor (x / T) T in double precision,
    exact while |x / T| < 2^29 (lanes beyond are flagged in `outOfRange`). m equals fmod (x, T)
    for x >= 0 and fmod (x, T) + T otherwise, so rounding it to float once gives the same bits
    as the plain loop's fmod followed by its single-precision wrap; a zero keeps the sign fmod
    gives it. */
template <int H>
inline FloatVector<H> cyclePositionLanes (FloatVector<H> offsetCycles, DoubleVector<H> frame, double framesToBeats, float firstBeat, float lagBeats,
                                          float period, IntVector<H>& outOfRange) noexcept
{
    using F = FloatVector<H>;
    using D = DoubleVector<H>;
    using I = IntVector<H>;
    const double divisor = __builtin_fabs (static_cast<double> (period));
    const F x = cycleValues<H> (offsetCycles, frame, framesToBeats, firstBeat, lagBeats, period);
    const D xd = __builtin_convertvector(x, D);
    const D quotient = xd * (1.0 / divisor);
    const auto inRange = (quotient < 536870912.0) & (quotient > -536870912.0);
    outOfRange |= __builtin_convertvector(~inRange, I);
    D whole = __builtin_convertvector(__builtin_convertvector(inRange ? quotient : D{}, I), D);
    whole = whole > quotient ? whole - 1.0 : whole; // truncation to floor
    // The rounded quotient can be one off either way; the floor remainder lies in 0..divisor.
    D m = xd - whole * divisor;
    return wrappedPosition<H> (m, x, divisor, period);
}

/** The plain loop cyclePositions stands for, with the C library's remainder. */
inline void cyclePositionsWithLibrary (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period)
{
    for (unsigned long i = 0; i < n; ++i)
    {
        const float position = static_cast<float> (static_cast<double> (i) * framesToBeats + static_cast<double> (firstBeat)) - lagBeats;
        const float offsetCycles = offsetPercent != nullptr ? offsetPercent[i] / 100.0f : 0.0f;
        float w = __builtin_fmodf (offsetCycles * period + position, period);
        if (w < 0.0f)
            w += period;
        if (w >= period)
            w = 0.0f;
        out[i] = w;
    }
}

/** cyclePositionLanes for a positive period, when the H frames lie within a period of the one
    the first frame is in: the remainder is then x - k T with one k for all lanes (exact in double
    precision, like the floor remainder) and a wrap. Lanes beyond are flagged in `outside`. */
template <int H>
inline FloatVector<H> nearbyCyclePositionLanes (FloatVector<H> offsetCycles, DoubleVector<H> frame, double framesToBeats, float firstBeat, float lagBeats,
                                                float period, IntVector<H>& outside) noexcept
{
    using F = FloatVector<H>;
    using D = DoubleVector<H>;
    using I = IntVector<H>;
    const double divisor = period;
    const F x = cycleValues<H> (offsetCycles, frame, framesToBeats, firstBeat, lagBeats, period);
    const double quotient = static_cast<double> (x[0]) * (1.0 / divisor);
    double whole = 0.0;
    constexpr double exactlyTruncatedLimit = 536870912.0; // 2^29: the int conversion below is exact within it
    if (quotient < exactlyTruncatedLimit && quotient > -exactlyTruncatedLimit)
    {
        whole = static_cast<double> (static_cast<int> (quotient));
        whole = whole > quotient ? whole - 1.0 : whole;
    }
    else
        outside = ~I{};

    D m = __builtin_convertvector(x, D) - whole * divisor;
    outside |= __builtin_convertvector(~((m >= -divisor) & (m < 2.0 * divisor)), I);
    return wrappedPosition<H> (m, x, divisor, period);
}

/** cyclePositionLanes for a positive period, when every frame's x lies in 0 <= x < 2 T, as it
    mostly does (the block's first beat is reduced to the cycle already): the remainder is then x
    itself or x - T, which is exact for T <= x < 2 T, and needs no wrap. Lanes beyond are flagged
    in `outside` (NaN among them). */
template <int H>
inline FloatVector<H> firstCyclesPositionLanes (FloatVector<H> offsetCycles, DoubleVector<H> frame, double framesToBeats, float firstBeat, float lagBeats,
                                                float period, IntVector<H>& outside) noexcept
{
    const auto x = cycleValues<H> (offsetCycles, frame, framesToBeats, firstBeat, lagBeats, period);
    const auto t = broadcast<H> (period);
    outside |= ~((x >= 0.0f) & (x < t + t));
    return x >= t ? x - t : x;
}

/** Runs `lanes` (one of the three above) over the call in chunks of H frames; returns the lanes'
    flags, or'ed. */
template <int H, typename Lanes>
inline IntVector<H> runCyclePositionLanes (const float* offsetPercent, float* out, unsigned long n, Lanes lanes) noexcept
{
    DoubleVector<H> laneIndices;
    for (int j = 0; j < H; ++j)
        laneIndices[j] = j;
    // An offset that holds over the call is divided once.
    const bool heldOffset = offsetPercent != nullptr && n > 0 && isUniform<H> (offsetPercent, n);
    const auto held = broadcast<H> (heldOffset ? offsetPercent[0] / 100.0f : 0.0f);
    IntVector<H> flags{};
    for (unsigned long i = 0; i < n; i += H)
    {
        FloatVector<H> offsets = held;
        const unsigned long count = n - i < H ? n - i : H;
        if (offsetPercent != nullptr && ! heldOffset)
        {
            if (count == H)
                offsets = load<H> (offsetPercent + i);
            else
                for (unsigned long j = 0; j < count; ++j)
                    offsets[j] = offsetPercent[i + j];
            offsets = offsets / Units::percentPerWhole;
        }
        const auto w = lanes (offsets, laneIndices + static_cast<double> (i), flags);
        if (count == H)
            store<H> (out + i, w);
        else
            for (unsigned long j = 0; j < count; ++j)
                out[i + j] = w[j];
    }
    return flags;
}

template <int W>
void cyclePositions (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period)
{
    constexpr int H = doubleLanes<W>;
    // Mostly every frame lies within the first two cycles, else every chunk of frames within a
    // period or two of its first frame; otherwise the floor remainder lane by lane, and for
    // quotients beyond its exact range the C library.
    if (period > 0.0f)
    {
        const auto beyond = runCyclePositionLanes<H> (offsetPercent, out, n, [=] (auto offsets, auto frame, auto& flags)
                                                      { return firstCyclesPositionLanes<H> (offsets, frame, framesToBeats, firstBeat, lagBeats, period, flags); });
        if (! anyLane<H> (beyond))
            return;
        const auto outside = runCyclePositionLanes<H> (offsetPercent, out, n, [=] (auto offsets, auto frame, auto& flags)
                                                       { return nearbyCyclePositionLanes<H> (offsets, frame, framesToBeats, firstBeat, lagBeats, period, flags); });
        if (! anyLane<H> (outside))
            return;
    }
    const auto outOfRange = runCyclePositionLanes<H> (offsetPercent, out, n, [=] (auto offsets, auto frame, auto& flags)
                                                      { return cyclePositionLanes<H> (offsets, frame, framesToBeats, firstBeat, lagBeats, period, flags); });
    if (anyLane<H> (outOfRange))
        cyclePositionsWithLibrary (offsetPercent, out, n, framesToBeats, firstBeat, lagBeats, period);
}

/** v - trunc (v): integral parts below 2^23 through a 32-bit conversion (larger floats are
    integers already), the truncation keeping the sign of v, as std::trunc does. */
template <int W>
inline FloatVector<W> fractionalPart (FloatVector<W> v) noexcept
{
    using F = FloatVector<W>;
    using I = IntVector<W>;
    const I signBit = bitCast<I> (broadcast<W> (-0.0f));
    const F magnitude = bitCast<F> (bitCast<I> (v) & ~signBit);
    const auto small = magnitude < 8388608.0f;
    F whole = __builtin_convertvector(__builtin_convertvector(small ? v : F{}, I), F);
    whole = small ? bitCast<F> (bitCast<I> (whole) | (bitCast<I> (v) & signBit)) : v;
    return v - whole;
}

/** a - trunc (a), in place. */
template <int W>
void fractionalParts (float* a, unsigned long n)
{
    mapLanes<W, 0> (a, a, n, [] (FloatVector<W> v)
                    { return fractionalPart<W> (v); });
}

/** c[i] = frac (start + float (i) * step), in one pass. */
template <int W>
void wrappedRamp (float start, float step, float* c, unsigned long n)
{
    IntVector<W> index;
    for (int j = 0; j < W; ++j)
        index[j] = j;
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (c + i, fractionalPart<W> (start + __builtin_convertvector(index + static_cast<int> (i), FloatVector<W>) * step));
    for (; i < n; ++i)
        c[i] = fractionalPart<1> (FloatVector<1>{start + static_cast<float> (static_cast<int> (i)) * step})[0];
}

/** c[i] = frac ((a[i] + b[i]) + s), in one pass; c may be a. */
template <int W>
void shiftedFractions (const float* a, const float* b, float s, float* c, unsigned long n)
{
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (c + i, fractionalPart<W> ((load<W> (a + i) + load<W> (b + i)) + s));
    for (; i < n; ++i)
        c[i] = fractionalPart<1> (FloatVector<1>{(a[i] + b[i]) + s})[0];
}

/** e[i] = (a[i] * b[i]) * s + c[i], in one pass; e may be c. */
template <int W>
void mulMulScalarAdd (const float* a, const float* b, float s, const float* c, float* e, unsigned long n)
{
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (e + i, (load<W> (a + i) * load<W> (b + i)) * s + load<W> (c + i));
    for (; i < n; ++i)
        e[i] = (a[i] * b[i]) * s + c[i];
}

template <int W>
constexpr VectorMathKernelTable vectorMathKernels{expArray<W>, sinArray<W>, sinOfAffineArray<W>, isUniform<W>, cyclePositions<W>, fractionalParts<W>, wrappedRamp<W>, shiftedFractions<W>, mulMulScalarAdd<W>};
} // namespace
