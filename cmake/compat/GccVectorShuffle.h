#pragma once

// GCC's __builtin_shuffle for clang, which only has __builtin_shufflevector with constant index
// arguments. The vector kernels use the GCC form; the clang builds (the fuzzing and sanitizer
// build) force-include this header so that the same sources compile there. Lane by lane, with
// internal linkage, so each instruction-set file keeps its own copy.
#if defined(__clang__) && defined(__cplusplus)
namespace
{
template <typename Vector, typename Mask>
inline Vector wavoloGccShuffle (Vector a, Mask mask) noexcept
{
    constexpr int lanes = static_cast<int> (sizeof (Vector) / sizeof (a[0]));
    Vector result;

    for (int i = 0; i < lanes; ++i)
        result[i] = a[mask[i] & (lanes - 1)];

    return result;
}

template <typename Vector, typename Mask>
inline Vector wavoloGccShuffle (Vector a, Vector b, Mask mask) noexcept
{
    constexpr int lanes = static_cast<int> (sizeof (Vector) / sizeof (a[0]));
    Vector result;

    for (int i = 0; i < lanes; ++i)
    {
        const int index = mask[i] & (2 * lanes - 1);
        result[i] = index < lanes ? a[index] : b[index - lanes];
    }

    return result;
}
} // namespace

#define __builtin_shuffle wavoloGccShuffle
#endif
