#pragma once

#include "AudioStuff/Common/Math/Accelerate/BiquadState.h"
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadSideChain.h"

/** Vector operations over contiguous arrays (stride 1, `n` elements). All per-frame arithmetic of
    the DSP layer goes through these functions, once per block, so that they can be vectorised.

    Every element-wise operation may write in place: its output array may be the same array as
    any of its inputs. Nothing here allocates (except biquad_createState), locks or reports errors;
    non-finite inputs propagate as IEEE arithmetic dictates. All functions are re-entrant and may be
    called on the audio thread. */
namespace SignalProcessing
{
//==============================================================================
/** c = a + b. */
void add (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = a + s. */
void add_s (const float* a, float s, float* c, unsigned long n) noexcept;
/** c = a + s, on doubles. */
void add_s_D (const double* a, double s, double* c, unsigned long n) noexcept;
/** c = a - b. */
void sub (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = a * b. */
void mul (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = a * s. */
void mul_s (const float* a, float s, float* c, unsigned long n) noexcept;
/** d = (a + b) * c. */
void add_mul (const float* a, const float* b, const float* c, float* d, unsigned long n) noexcept;
/** d = a * b + c. */
void mul_add (const float* a, const float* b, const float* c, float* d, unsigned long n) noexcept;
/** d = a * b + s. */
void mul_add_s (const float* a, const float* b, float s, float* d, unsigned long n) noexcept;
/** d = a * s + c. */
void mul_s_add (const float* a, float s, const float* c, float* d, unsigned long n) noexcept;
/** d = a * s1 + s2. */
void mul_s_add_s (const float* a, float s1, float s2, float* d, unsigned long n) noexcept;
/** e = (a * b) * s + c: a per-frame factor and a constant one on a, added to c, in one pass. */
void mul_mul_s_add (const float* a, const float* b, float s, const float* c, float* e, unsigned long n) noexcept;
/** e = a * b + c * d. */
void mul_mul_add (const float* a, const float* b, const float* c, const float* d, float* e, unsigned long n) noexcept;
/** c = a / b. */
void div (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = s / a. */
void s_div (float s, const float* a, float* c, unsigned long n) noexcept;
/** c = a / s. */
void div_s (const float* a, float s, float* c, unsigned long n) noexcept;

//==============================================================================
/** c = a truncated toward zero, as float. */
void truncToInt (const float* a, float* c, unsigned long n) noexcept;
/** c = a rounded to the nearest integer value; halfway values go to the even neighbour. */
void roundToInt (const float* a, float* c, unsigned long n) noexcept;
/** c = square root of a. */
void squareRoot (const float* a, float* c, unsigned long n) noexcept;
/** a = a * a, in place. */
void powTwo (float* a, unsigned long n) noexcept;
/** c = a ^ s. Note the order: the first array receives the result. */
void pow_s (float* c, float s, const float* a, unsigned long n) noexcept;
/** c = a ^ b element by element. The first array receives the result, the second holds the
    exponents, the third the bases. */
void pow (float* c, const float* b, const float* a, unsigned long n) noexcept;
/** c = a clamped to [lo, hi]. */
void clip (const float* a, float lo, float hi, float* c, unsigned long n) noexcept;
/** c = hi where a >= lo, else -hi. */
void limit (const float* a, float lo, float hi, float* c, unsigned long n) noexcept;
/** c = a where a >= s, else 0. */
void threshold (const float* a, float s, float* c, unsigned long n) noexcept;
/** c[i] = start + i * step, for n up to 2^24 (every index exact in single precision). */
void ramp (float start, float step, float* c, unsigned long n) noexcept;
/** c[i] = start + i * step, on doubles. */
void ramp (double start, double step, double* c, unsigned long n) noexcept;
/** a = a - trunc (a), in place; the fraction keeps the sign of a (frac (-1.25) = -0.25). */
void frac (float* a, unsigned long n) noexcept;
/** c = |a|. */
void abs (const float* a, float* c, unsigned long n) noexcept;
/** a[i] = s. */
void fill (float* a, float s, unsigned long n) noexcept;
/** a[i] = s, on doubles. */
void fill (double* a, double s, unsigned long n) noexcept;
/** a[i] = 0. */
void clear (float* a, unsigned long n) noexcept;
/** a[i] = 0, on doubles. */
void clear (double* a, unsigned long n) noexcept;

/** c = table read at the fractional positions a with linear interpolation between neighbours.
    Positions below 0 (and NaN) read table[0], positions above m - 1 read table[m - 1].
    m is the table's size; with m = 0 the output is 0. */
void tableRead (const float* a, const float* table, unsigned long m, float* c, unsigned long n) noexcept;

//==============================================================================
/** c = cos (a), a in radians. */
void cos (const float* a, float* c, unsigned long n) noexcept;
/** c = sin (a), a in radians; vectorised as VectorMath::sin describes. */
void sin (const float* a, float* c, unsigned long n) noexcept;
/** c = tanh (a). */
void tanh (const float* a, float* c, unsigned long n) noexcept;
/** c = atan (a). */
void atan (const float* a, float* c, unsigned long n) noexcept;
/** c = e ^ a; vectorised as VectorMath::exp describes. */
void exp (const float* a, float* c, unsigned long n) noexcept;
/** c = natural logarithm of a. */
void log (const float* a, float* c, unsigned long n) noexcept;
/** c = base-10 logarithm of a. */
void log_ten (const float* a, float* c, unsigned long n) noexcept;
/** c = fmod (a, b): the remainder keeps the sign of a. */
void mod (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = min (a, b). */
void min_compare (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = max (a, b). */
void max_compare (const float* a, const float* b, float* c, unsigned long n) noexcept;
/** c = a converted to float. */
void doubleToFloat (const double* a, float* c, unsigned long n) noexcept;
/** Reverses a in place. */
void reverse (float* a, unsigned long n) noexcept;
/** c[2i] = l[i], c[2i + 1] = r[i]; c holds 2n floats and must not overlap l or r. */
void interleaveStereo (const float* l, const float* r, float* c, unsigned long n) noexcept;

//==============================================================================
/** *out = largest |a|; 0 for n = 0. */
void peak (const float* a, float* out, unsigned long n) noexcept;
/** *out = the largest element; -infinity for n = 0. */
void max (const float* a, float* out, unsigned long n) noexcept;
/** *out = the smallest element; +infinity for n = 0. */
void min (const float* a, float* out, unsigned long n) noexcept;
/** Both min and max in one call. */
void minMax (const float* a, float* outMin, float* outMax, unsigned long n) noexcept;
/** Value and index of the largest element, the first one on ties (-infinity and 0 for n = 0). */
void max_index (const float* a, float* out, unsigned long* outIndex, unsigned long n) noexcept;
/** Value and index of the smallest element, the first one on ties (+infinity and 0 for n = 0). */
void min_index (const float* a, float* out, unsigned long* outIndex, unsigned long n) noexcept;
/** *out = square root of the mean of a * a; 0 for n = 0. */
void rms (const float* a, float* out, unsigned long n) noexcept;
/** Counts sign changes between neighbours (sign bit compared), stopping after maxCount of them.
    *outCount receives the number found and *outLastIndex the index of the element at which the
    last one found occurs (0 when none). */
void zero_crossings_index (const float* a, unsigned long maxCount, unsigned long* outLastIndex, unsigned long* outCount, unsigned long n) noexcept;

//==============================================================================
/** One second-order section, Direct Form I in single precision, over n frames:
    y[k] = b0 x[k] + b1 x[k-1] + b2 x[k-2] - a1 y[k-1] - a2 y[k-2],
    with coefficients = { b0, b1, b2, a1, a2 } and the previous two inputs and outputs taken from
    and left in `state`. `out` may be `in`. Blocks longer than the state's capacity are worked
    through in pieces, so any n is accepted. */
void biquad (const float* in, const float* coefficients, float* out, unsigned long n, BiquadState* state) noexcept;

/** Two independent sections (two channels of one filter) over n <= maxBlockFrames frames each: the same as
    biquad on (inA, outA, stateA) then on (inB, outB, stateB), bit for bit, with the two
    recurrences interleaved so that each hides the other's latency. */
void biquadPair (const float* inA, const float* inB, const float* coefficients, float* outA, float* outB, unsigned long n, BiquadState* stateA,
                 BiquadState* stateB) noexcept;

/** Runs the sections of `side` over frames side.first up to `end` (the same arithmetic as
    biquad) and advances side.first to `end`. */
void biquadSideChain (BiquadSideChain& side, unsigned long end) noexcept;

/** A new biquad state with zeroed history, owned by the caller. Allocates: not for the audio thread. */
BiquadState* biquad_createState();

/** Deletes a state made by biquad_createState; null is accepted. */
void biquad_destroyState (BiquadState* state) noexcept;
} // namespace SignalProcessing
