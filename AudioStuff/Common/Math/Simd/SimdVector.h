#pragma once

// Float vectors of W lanes (GCC/Clang vector extensions) and accurate element functions on them,
// for the kernel files that are compiled once per instruction set. Everything here has internal
// linkage and nothing comes from the C++ standard library (only C's libm for the lanes that fall
// back to it), so code compiled for a wider instruction set can never be linked in place of the
// baseline's. The compiler's own intrinsics header gives the few lane tests that the vector
// extensions lack.

#include <immintrin.h>

namespace
{
template <int W>
struct VectorTypes
{
    typedef float Float __attribute__ ((vector_size (W * 4)));
    typedef int Int __attribute__ ((vector_size (W * 4)));
    typedef double Double __attribute__ ((vector_size (W * 8)));
};

template <int W>
using FloatVector = typename VectorTypes<W>::Float;

template <int W>
using IntVector = typename VectorTypes<W>::Int;

template <int W>
using DoubleVector = typename VectorTypes<W>::Double;

/** `value`'s bits as a vector of the same size with another element type (a float vector's bits
    as ints, and back), as the sign and exponent tricks below need. */
template <typename To, typename From>
inline To bitCast (From value) noexcept
{
    return __builtin_bit_cast(To, value);
}

template <int W>
inline FloatVector<W> load (const float* p) noexcept
{
    FloatVector<W> v;
    __builtin_memcpy (&v, p, sizeof (v));
    return v;
}

template <int W>
inline void store (float* p, FloatVector<W> v) noexcept
{
    __builtin_memcpy (p, &v, sizeof (v));
}

template <int W>
inline FloatVector<W> broadcast (float value) noexcept
{
    const FloatVector<W> first{value};
    return __builtin_shuffle (first, IntVector<W>{});
}

/** True when any lane of `mask` is non-zero: one test instruction where the instruction set
    of the including file has one for the width, otherwise its 64-bit words or'ed. */
template <int W>
inline bool anyLane (IntVector<W> mask) noexcept
{
    if constexpr (W == 1)
        return mask[0] != 0;
#if defined(__AVX512F__)
    if constexpr (W == 16)
        return _mm512_test_epi32_mask (bitCast<__m512i> (mask), bitCast<__m512i> (mask)) != 0;
#endif
#if defined(__AVX__)
    if constexpr (W == 8)
        return _mm256_testz_si256 (bitCast<__m256i> (mask), bitCast<__m256i> (mask)) == 0;
#endif
    if constexpr (W == 4)
        return _mm_movemask_ps (bitCast<__m128> (mask)) != 0;
    unsigned long long words[W / 2 + 1] = {};
    __builtin_memcpy (words, &mask, sizeof (mask));
    unsigned long long any = 0;
    for (int i = 0; i < W / 2; ++i)
        any |= words[i];
    return any != 0;
}

/** True when every lane of `mask` (each 0 or all ones) is set. */
template <int W>
inline bool allLanes (IntVector<W> mask) noexcept
{
    return ! anyLane<W> (~mask);
}

// The element functions work in single precision with the same operations in every lane, so
// every instruction set (and the one-lane scalar path) gives the same bits; they stay within
// two units in the last place of the exact value (the sine within 2^-23 of it near its zeros).

// NOLINTBEGIN(readability-magic-numbers): the published methods' constants and the domains they hold in

/** e^x (the Cephes single-precision method: 2^n times a polynomial on |r| <= ln 2 / 2), for
    -87.3 <= x <= 88.7. */
template <int W>
inline FloatVector<W> exponential (FloatVector<W> x) noexcept
{
    using F = FloatVector<W>;
    using I = IntVector<W>;
    // n = floor (x / ln 2 + 1/2), through a positive value so that truncation rounds down.
    const I n = __builtin_convertvector(x * 1.44269504088896341f + 256.5f, I) - 256;
    const F nf = __builtin_convertvector(n, F);
    F r = x - nf * 0.693359375f;
    r = r - nf * -2.12194440e-4f;
    const F rr = r * r;
    F p = 1.9875691500e-4f * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    const F e = (p * rr + r) + 1.0f;
    // 2^n as two powers of two (|n| <= 128 does not fit one); the products round once at most.
    // A float's bits 2^k: the biased exponent k + 127 above the 23 mantissa bits. While every
    // e 2^n (e within 0.7..1.5) is a normal float, both products are exact and one power of two
    // gives the same bits.
    constexpr int exponentBias = 127, mantissaBits = 23;
    constexpr int lowestSingleStep = -125, highestSingleStep = 126;
    if (allLanes<W> ((n >= lowestSingleStep) & (n <= highestSingleStep)))
        return e * bitCast<F> ((n + exponentBias) << mantissaBits);
    const I half = n >> 1;
    return e * bitCast<F> ((half + exponentBias) << mantissaBits) * bitCast<F> ((n - half + exponentBias) << mantissaBits);
}

/** The lanes where exponential is valid. */
template <int W>
inline IntVector<W> exponentialDomain (FloatVector<W> x) noexcept
{
    return (x >= -87.3f) & (x <= 88.7f);
}

/** sin x (the Cephes single-precision method: octant reduction in three parts, then the sine or
    cosine polynomial), for |x| <= 8192. */
template <int W>
inline FloatVector<W> sine (FloatVector<W> x) noexcept
{
    using F = FloatVector<W>;
    using I = IntVector<W>;
    const I signBit = bitCast<I> (broadcast<W> (-0.0f));
    const F magnitude = bitCast<F> (bitCast<I> (x) & ~signBit);

    // The octant, rounded up to even: z = |x| - octant * pi / 4 lies in -pi/4..pi/4.
    const I octant = (__builtin_convertvector(magnitude * 1.27323954473516f, I) + 1) & ~1;
    const F y = __builtin_convertvector(octant, F);
    const I sign = (bitCast<I> (x) & signBit) ^ ((octant & 4) << 29);

    const F z = ((magnitude - y * 0.78515625f) - y * 2.4187564849853515625e-4f) - y * 3.77489497744594108e-8f;
    const F zz = z * z;
    // Octants 2 and 6 take the cosine polynomial, the others the sine polynomial; a vector whose
    // lanes all take one of them (a slow oscillator's neighbouring frames mostly do) skips the other.
    const auto cosine = ((octant >> 1) & 1) != 0;
    const auto sinePart = [z, zz]
    { return ((-1.9515295891e-4f * zz + 8.3321608736e-3f) * zz - 1.6666654611e-1f) * zz * z + z; };
    const auto cosinePart = [zz]
    { return (((2.443315711809948e-5f * zz - 1.388731625493765e-3f) * zz + 4.166664568298827e-2f) * zz * zz - 0.5f * zz) + 1.0f; };
    F result;
    if (! anyLane<W> (cosine))
        result = sinePart();
    else if (allLanes<W> (cosine))
        result = cosinePart();
    else
        result = cosine ? cosinePart() : sinePart();
    return bitCast<F> (bitCast<I> (result) ^ sign);
}

/** The lanes where sine is valid. */
template <int W>
inline IntVector<W> sineDomain (FloatVector<W> x) noexcept
{
    return (x >= -8192.0f) & (x <= 8192.0f);
}
// NOLINTEND(readability-magic-numbers)

/** applyLanes for a vector with lanes outside F's domain: out of line, so that the loops over
    vectors in the domain hold no call (which would leave their constants on the stack). */
template <int W, typename F>
[[gnu::noinline, gnu::cold]] FloatVector<W> applyLanesOutsideDomain (FloatVector<W> v, IntVector<W> valid) noexcept
{
    auto result = F::template vector<W> (valid ? v : FloatVector<W>{});
    for (int j = 0; j < W; ++j)
        if (valid[j] == 0)
            result[j] = F::library (v[j]);
    return result;
}

/** An element function F over W lanes: F::vector where F::domain holds, the C library's
    F::library elsewhere. */
template <int W, typename F>
inline FloatVector<W> applyLanes (FloatVector<W> v) noexcept
{
    const auto valid = F::template domain<W> (v);
    if (allLanes<W> (valid)) [[likely]]
        return F::template vector<W> (v);
    return applyLanesOutsideDomain<W, F> (v, valid);
}

/** c[i] = f (a[i]) for n values, W lanes at a time, the last values through a zero-padded vector;
    a tail of `shortTail` values or fewer goes one lane at a time (f then takes one-lane vectors).
    Works in place. */
template <int W, unsigned long shortTail, typename Function>
inline void mapLanes (const float* a, float* c, unsigned long n, Function f) noexcept
{
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (c + i, f (load<W> (a + i)));

    if (n - i > shortTail)
    {
        float lanes[W] = {};
        for (unsigned long j = i; j < n; ++j)
            lanes[j - i] = a[j];
        store<W> (lanes, f (load<W> (lanes)));
        for (unsigned long j = i; j < n; ++j)
            c[j] = lanes[j - i];
    }
    else if constexpr (shortTail > 0)
    {
        for (; i < n; ++i)
            c[i] = f (FloatVector<1>{a[i]})[0];
    }
}

/** The identity: what applyElementwise hands F when no other mapping is given. */
struct Unmapped
{
    template <typename V>
    V operator() (V v) const noexcept
    {
        return v;
    }
};

/** c[i] = F (map (a[i])) for n values through applyLanes, which checks each vector against F's
    domain as it goes (the lanes of F::vector are independent, so the bits do not depend on
    which other values share a vector). `map` works lane by lane on vectors of any width. Every
    value goes through the same arithmetic wherever it sits in the array (a short tail one lane
    at a time), so results do not depend on block boundaries. Works in place. */
template <int W, typename F, typename Map = Unmapped>
inline void applyElementwise (const float* a, float* c, unsigned long n, Map map = {}) noexcept
{
    mapLanes<W, W / 4> (a, c, n, [map] (auto v)
                        {
                            constexpr int lanes = sizeof (v) / sizeof (float);
                            return applyLanes<lanes, F> (map (v)); });
}

/** The exponential as an element function. */
struct Exponential
{
    template <int W>
    static FloatVector<W> vector (FloatVector<W> v) noexcept
    {
        return exponential<W> (v);
    }
    template <int W>
    static IntVector<W> domain (FloatVector<W> v) noexcept
    {
        return exponentialDomain<W> (v);
    }
    static float library (float v) noexcept { return __builtin_expf (v); }
};

/** The sine as an element function. */
struct Sine
{
    template <int W>
    static FloatVector<W> vector (FloatVector<W> v) noexcept
    {
        return sine<W> (v);
    }
    template <int W>
    static IntVector<W> domain (FloatVector<W> v) noexcept
    {
        return sineDomain<W> (v);
    }
    static float library (float v) noexcept { return __builtin_sinf (v); }
};
} // namespace
