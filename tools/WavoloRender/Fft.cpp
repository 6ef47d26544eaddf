/*
 * Sets up the transform once and leaves it unchanged, so perform is const. The constructor stores
 * the twiddle factors e^(-2πik/N) for k < N/2 and the bit-reversal permutation. perform puts the
 * data into bit-reversed order, then merges it in log2(N) butterfly stages.
 */
#include "tools/WavoloRender/Fft.h"

#include <cassert>
#include <cmath>
#include <utility>

Fft::Fft (int points)
    : size (points)
    , twiddles (static_cast<size_t> (points / 2))
    , bitReversed (static_cast<size_t> (points))
{
    assert (points >= 2 && (points & (points - 1)) == 0 && "The FFT size must be a power of two.");

    for (int k = 0; k < points / 2; ++k)
        twiddles[static_cast<size_t> (k)] = std::polar (1.0f, static_cast<float> (-2.0 * M_PI * k / points));

    int bits = 0;

    // bits becomes log2(points), for example 3 for 8 points.
    while ((1 << bits) < points)
        ++bits;

    for (int i = 0; i < points; ++i)
    {
        int reversed = 0;

        // Mirrors the bit pattern, for example 001 to 100, so with 8 points index 1 maps to 4.
        for (int b = 0; b < bits; ++b)
            reversed |= ((i >> b) & 1) << (bits - 1 - b);

        bitReversed[static_cast<size_t> (i)] = reversed;
    }
}

void Fft::perform (std::vector<std::complex<float>>& data) const
{
    // Swapping only when i < j moves each pair once; a second swap would undo the first.
    for (int i = 0; i < size; ++i)
        if (const auto j = bitReversed[static_cast<size_t> (i)]; i < j)
            std::swap (data[static_cast<size_t> (i)], data[static_cast<size_t> (j)]);

    // Cooley-Tukey butterflies, doubling the transform length at each stage.
    for (int length = 2; length <= size; length <<= 1)
    {
        const auto half = length / 2;
        // The stride picks e^(-2πik/length) from the size-N table. With N = 8 and length = 4, the
        // stride is 2, so k = 1 reads twiddles[2].
        const auto stride = size / length;

        for (int start = 0; start < size; start += length)
        {
            for (int k = 0; k < half; ++k)
            {
                const auto index = static_cast<size_t> (start) + static_cast<size_t> (k);
                auto& even = data[index];
                auto& odd = data[index + static_cast<size_t> (half)];
                const auto product = odd * twiddles[static_cast<size_t> (k) * static_cast<size_t> (stride)];
                odd = even - product;
                even += product;
            }
        }
    }
}
