#pragma once

// Float vectors of W lanes (GCC/Clang vector extensions) and accurate element functions on them,
// for the kernel files that are compiled once per instruction set. Everything here has internal
// linkage and nothing comes from the C++ standard library (only C's libm for the lanes that fall
// back to it), so code compiled for a wider instruction set can never be linked in place of the
// baseline's.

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

template <int W>
inline bool anyLane (IntVector<W> mask) noexcept
{
    if constexpr (W == 1)
        return mask[0] != 0;
    unsigned long long words[W / 2 + 1] = {};
    __builtin_memcpy (words, &mask, sizeof (mask));
    unsigned long long any = 0;
    for (int i = 0; i < W / 2; ++i)
        any |= words[i];
    return any != 0;
}

// The element functions work in double precision and round once to float, so they return the
// correctly rounded result except when the exact value lies within about 1e-16 (relative) of the
// midpoint between two floats: they agree with an accurate C library in all but such rare cases.

// Only conversions between float, double and 32-bit lanes are used: AVX-512F and AVX2 have no
// 64-bit integer conversions, which the compiler would otherwise do one lane at a time.

/** e^x (the double-precision Cephes method: 2^n times a rational approximation on
    |r| <= ln 2 / 2), for -87.3 <= x <= 88.7. */
template <int W>
inline FloatVector<W> exponential (FloatVector<W> x) noexcept
{
    using F = FloatVector<W>;
    using D = DoubleVector<W>;
    using I = IntVector<W>;
    D r = __builtin_convertvector(x, D);
    // n = floor (x / ln 2 + 1/2), through a positive value so that truncation rounds down.
    const I n = __builtin_convertvector(r * 1.4426950408889634073599 + 256.5, I) - 256;
    const D nd = __builtin_convertvector(n, D);
    r = r - nd * 6.93145751953125e-1;
    r = r - nd * 1.42860682030941723212e-6;
    const D rr = r * r;
    const D p = r * ((1.26177193074810590878e-4 * rr + 3.02994407707441961300e-2) * rr + 9.99999999999999999910e-1);
    const D q = ((3.00198505138664455042e-6 * rr + 2.52448340349684104192e-3) * rr + 2.27265548208155028766e-1) * rr + 2.00000000000000000009e0;
    const D e = 1.0 + 2.0 * (p / (q - p));
    // 2^n as two float powers of two (|n| <= 128 does not fit one); the products are exact.
    const I half = n >> 1;
    const D firstPower = __builtin_convertvector((F)((half + 127) << 23), D);
    const D secondPower = __builtin_convertvector((F)((n - half + 127) << 23), D);
    return __builtin_convertvector(e * firstPower * secondPower, F);
}

/** The lanes where exponential is valid. */
template <int W>
inline IntVector<W> exponentialDomain (FloatVector<W> x) noexcept
{
    return (x >= -87.3f) & (x <= 88.7f);
}

/** sin x (the double-precision Cephes method: octant reduction in three parts, then the sine or
    cosine polynomial), for |x| <= 8192, on lanes whose doubles fill one native register. */
template <int W>
inline FloatVector<W> sineLanes (FloatVector<W> x) noexcept
{
    using F = FloatVector<W>;
    using D = DoubleVector<W>;
    using I = IntVector<W>;
    const I signBit = (I)broadcast<W> (-0.0f);
    const D magnitude = __builtin_convertvector((F)((I)x & ~signBit), D);

    // The octant, rounded up to even: z = |x| - octant * pi / 4 lies in -pi/4..pi/4.
    const I octant = (__builtin_convertvector(magnitude * 1.27323954473516268615, I) + 1) & ~1;
    const D y = __builtin_convertvector(octant, D);
    const I sign = ((I)x & signBit) ^ ((octant & 4) << 29);

    const D z = ((magnitude - y * 7.85398125648498535156e-1) - y * 3.77489470793079817668e-8) - y * 2.69515142907905952645e-15;
    const D zz = z * z;
    // Octants 2 and 6 take the cosine polynomial, 1 - zz / 2 + zz (zz Q (zz)), the others the
    // sine polynomial, z + z (zz P (zz)): one evaluation with the coefficients chosen per lane.
    const auto cosine = __builtin_convertvector((octant >> 1) & 1, D) != 0.0;
    const auto pick = [cosine] (double sineCoefficient, double cosineCoefficient)
    { return cosine ? D{} + cosineCoefficient : D{} + sineCoefficient; };
    D r = pick (1.58962301576546568060e-10, -1.13585365213876817300e-11);
    r = r * zz + pick (-2.50507477628578072866e-8, 2.08757008419747316778e-9);
    r = r * zz + pick (2.75573136213857245213e-6, -2.75573141792967388112e-7);
    r = r * zz + pick (-1.98412698295895385996e-4, 2.48015872888517045348e-5);
    r = r * zz + pick (8.33333333332211858878e-3, -1.38888888888730564116e-3);
    r = r * zz + pick (-1.66666666666666307295e-1, 4.16666666666665929218e-2);
    const D head = cosine ? 1.0 - 0.5 * zz : z;
    const D factor = cosine ? zz : z;
    // Rounding commutes with the sign, so the sign can follow in float.
    const F result = __builtin_convertvector(head + factor * (zz * r), F);
    return (F)((I)result ^ sign);
}

/** `f` on each half of v, or on v itself when it has one lane: work in double precision whose
    doubles then fill one native register (wider double vectors make the compiler compare and
    select one lane at a time). */
template <int W, typename Function>
inline FloatVector<W> onHalves (FloatVector<W> v, Function f) noexcept
{
    if constexpr (W == 1)
    {
        return f (v);
    }
    else
    {
        FloatVector<W / 2> halves[2];
        __builtin_memcpy (halves, &v, sizeof (v));
        halves[0] = f (halves[0]);
        halves[1] = f (halves[1]);
        __builtin_memcpy (&v, halves, sizeof (v));
        return v;
    }
}

/** sineLanes on native-width halves. */
template <int W>
inline FloatVector<W> sine (FloatVector<W> x) noexcept
{
    return onHalves<W> (x, [] (auto half)
                        { return sineLanes<sizeof (half) / sizeof (float)> (half); });
}

/** The lanes where sine is valid. */
template <int W>
inline IntVector<W> sineDomain (FloatVector<W> x) noexcept
{
    return (x >= -8192.0f) & (x <= 8192.0f);
}

/** An element function F over W lanes: F::vector where F::domain holds, the C library's
    F::library elsewhere. */
template <int W, typename F>
inline FloatVector<W> applyLanes (FloatVector<W> v) noexcept
{
    const auto valid = F::template domain<W> (v);
    auto result = F::template vector<W> (valid ? v : FloatVector<W>{});
    if (anyLane<W> (~valid))
        for (int j = 0; j < W; ++j)
            if (valid[j] == 0)
                result[j] = F::library (v[j]);
    return result;
}

/** c[i] = F (a[i]) for n values through applyLanes. Every value goes through the same
    arithmetic wherever it sits in the array (a short tail one lane at a time), so results do not
    depend on block boundaries. Works in place. */
template <int W, typename F>
inline void applyElementwise (const float* a, float* c, unsigned long n) noexcept
{
    unsigned long i = 0;
    for (; i + W <= n; i += W)
        store<W> (c + i, applyLanes<W, F> (load<W> (a + i)));

    if (n - i > W / 4)
    {
        float lanes[W] = {};
        for (unsigned long j = i; j < n; ++j)
            lanes[j - i] = a[j];
        store<W> (lanes, applyLanes<W, F> (load<W> (lanes)));
        for (unsigned long j = i; j < n; ++j)
            c[j] = lanes[j - i];
    }
    else
    {
        for (; i < n; ++i)
            c[i] = applyLanes<1, F> (FloatVector<1>{a[i]})[0];
    }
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
