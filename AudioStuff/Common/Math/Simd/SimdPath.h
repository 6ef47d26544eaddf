#pragma once

/** The instruction sets a vectorised code path may be built for, from the plain scalar reference
    up to the widest. A later value is faster where the CPU supports it. */
enum class SimdPath
{
    scalar, // the plain reference arithmetic, one value at a time
    sse2,   // 4-lane vectors, available on every x86-64 CPU
    avx2,   // 8-lane vectors
    avx512  // 16-lane vectors (AVX-512F)
};
