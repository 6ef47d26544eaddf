#pragma once

#include "AudioStuff/Common/Math/Simd/SimdPath.h"

/** Exponential and sine over float arrays, on the code path SimdDispatch chooses: one value at a
    time on the scalar path, in vectors elsewhere, by the same single-precision method with the
    same operations in every lane, so every path agrees bit for bit. That matters: the LFO's
    smoothing filter and the low crossovers amplify any difference in their inputs a hundredfold.
    Results stay within two units in the last place (the sine within 2^-23 of the exact value
    near its zeros). Values outside the method's range (|x| > 8192 for the sine; results that
    would be denormal or overflow for the exponential; non-finite values) go to the C library.
    Work in place. Any thread; they allocate nothing. */
namespace VectorMath
{
/** Makes the functions below run on `path` (which the CPU must support). They start on the path
    SimdDispatch::active() names when the program starts; SimdDispatch calls this whenever its
    override changes, and nothing else needs to. */
void usePath (SimdPath path) noexcept;

/** c[i] = e^a[i]. */
void exp (const float* a, float* c, unsigned long n) noexcept;

/** c[i] = sin a[i]. */
void sin (const float* a, float* c, unsigned long n) noexcept;

/** c[i] = sin (a[i] * scale + offset), rounded after the product and after the sum: the same
    bits as those two steps followed by sin, in one pass. */
void sinOfAffine (const float* a, float scale, float offset, float* c, unsigned long n) noexcept;

/** a[i] = a[i] - trunc (a[i]), in place, exactly as the plain loop. */
void frac (float* a, unsigned long n) noexcept;

/** c[i] = frac (start + i * step), with i as a float: a phase ramp wrapped into the cycle, the
    same bits as a ramp followed by frac, in one pass. */
void wrappedRamp (float start, float step, float* c, unsigned long n) noexcept;

/** c[i] = frac ((a[i] + b[i]) + s), rounded after each sum: the same bits as the two additions
    followed by frac, in one pass. c may be a or b. */
void shiftedFractions (const float* a, const float* b, float s, float* c, unsigned long n) noexcept;

/** e[i] = (a[i] * b[i]) * s + c[i], rounded after each operation, in one pass; e may be c. */
void mulMulScalarAdd (const float* a, const float* b, float s, const float* c, float* e, unsigned long n) noexcept;

/** True when all n values (n at least 1) equal the first: a control that holds over a block. */
bool isUniform (const float* values, unsigned long n) noexcept;

/** Where frame i falls in a cycle of `period` beats: out[i] = (offsetPercent[i] / 100 * period +
    position) modulo period, wrapped into 0 <= out[i] < period, with position =
    float (i * framesToBeats + firstBeat) - lagBeats. A null offset reads as 0. The remainder is
    exact (std::fmod's), so every path gives the same bits as a plain loop would. */
void cyclePositions (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period) noexcept;
} // namespace VectorMath
