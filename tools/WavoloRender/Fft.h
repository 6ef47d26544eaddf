#pragma once

#include <complex>
#include <vector>

/** An in-place radix-2 fast Fourier transform of a fixed power-of-two size. */
class Fft
{
public:
    /** Prepares the transform for `size` points; size must be a power of two, at least 2. */
    explicit Fft (int size);

    /** Forward transform of data (size points) in place: X[k] = sum x[n] e^(-2 pi i k n / N). */
    void perform (std::vector<std::complex<float>>& data) const;

    /** Number of points. */
    [[nodiscard]] int getSize() const noexcept { return size; }

private:
    int size;
    std::vector<std::complex<float>> twiddles;
    std::vector<int> bitReversed;
};
