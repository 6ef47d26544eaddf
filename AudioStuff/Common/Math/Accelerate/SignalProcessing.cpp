/*
 * Provides the numeric routines of the DSP layer as loops over raw arrays of n elements:
 * element-wise arithmetic, rounding, powers, bounds, ramps, table lookup, transcendental
 * functions, reductions and biquad filtering. A few routines hand their work to VectorMath. The
 * biquad routines keep their history in AccelerateBiquadState objects made by biquad_createState.
 * Each chunk of at most maxBlockFrames frames is copied behind the two carried samples, the
 * recurrence runs, and the chunk's last two inputs and outputs move to the front for the next
 * chunk.
 */
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include "AudioStuff/Common/Math/Accelerate/AccelerateBiquadState.h"
#include "AudioStuff/Common/Math/Simd/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

// Plain loops that the compiler vectorises. Each element-wise loop reads all inputs of element i
// before it writes output i, and never reads an element it has written, so in-place calls are safe.
// The pointers are deliberately not marked restrict for the same reason.

namespace SignalProcessing
{
// Inputs come first, the output next and the count last; powTwo works in place, and pow_s and pow
// put the output first. A zero n touches nothing.
void add (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] + b[i];
}

void add_s (const float* a, float s, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] + s;
}

void add_s_D (const double* a, double s, double* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] + s;
}

void sub (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] - b[i];
}

void mul (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] * b[i];
}

void mul_s (const float* a, float s, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] * s;
}

void add_mul (const float* a, const float* b, const float* c, float* d, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        d[i] = (a[i] + b[i]) * c[i];
}

void mul_add (const float* a, const float* b, const float* c, float* d, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        d[i] = a[i] * b[i] + c[i];
}

void mul_add_s (const float* a, const float* b, float s, float* d, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        d[i] = a[i] * b[i] + s;
}

void mul_s_add (const float* a, float s, const float* c, float* d, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        d[i] = a[i] * s + c[i];
}

void mul_s_add_s (const float* a, float s1, float s2, float* d, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        d[i] = a[i] * s1 + s2;
}

void mul_mul_s_add (const float* a, const float* b, float s, const float* c, float* e, unsigned long n) noexcept
{
    // A modulation pass on every frame of a block: worth the vector path.
    VectorMath::mulMulScalarAdd (a, b, s, c, e, n);
}

void mul_mul_add (const float* a, const float* b, const float* c, const float* d, float* e, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        e[i] = a[i] * b[i] + c[i] * d[i];
}

void div (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] / b[i];
}

// Each element divides s: with s = 1 and a[i] = 4, the result is 0.25.
void s_div (float s, const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = s / a[i];
}

void div_s (const float* a, float s, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] / s;
}

//==============================================================================
void truncToInt (const float* a, float* c, unsigned long n) noexcept
{
    // The fraction is dropped toward zero and the result stays a float: -1.7 becomes -1.
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::trunc (a[i]);
}

void roundToInt (const float* a, float* c, unsigned long n) noexcept
{
    // nearbyint follows the current rounding mode, which rounds halves to even by default: 2.5
    // becomes 2 and 3.5 becomes 4.
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::nearbyint (a[i]);
}

void squareRoot (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::sqrt (a[i]);
}

void powTwo (float* a, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        a[i] = a[i] * a[i];
}

// The output comes first, then the exponent s, then the bases: c[i] is a[i] to the power s.
void pow_s (float* c, float s, const float* a, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::pow (a[i], s);
}

// The output comes first, then the exponents b, then the bases a: c[i] is a[i] to the power b[i].
void pow (float* c, const float* b, const float* a, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::pow (a[i], b[i]);
}

// A NaN fails both comparisons and passes through unchanged.
void clip (const float* a, float lo, float hi, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
    {
        const float v = a[i];
        c[i] = v < lo ? lo : (v > hi ? hi : v);
    }
}

// Every element at or above lo becomes hi, and every other element, NaN included, becomes -hi.
void limit (const float* a, float lo, float hi, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] >= lo ? hi : -hi;
}

// Elements below s and NaN become 0; the rest pass through.
void threshold (const float* a, float s, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] >= s ? a[i] : 0.0f;
}

void ramp (float start, float step, float* c, unsigned long n) noexcept
{
    // Indices up to 2^24 convert to float exactly from any integer type; a 32-bit one lets the
    // loop vectorise.
    for (unsigned long i = 0; i < n; ++i)
        c[i] = start + static_cast<float> (static_cast<std::int32_t> (i)) * step;
}

// The index converts to double exactly up to 2^53.
void ramp (double start, double step, double* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = start + static_cast<double> (i) * step;
}

void frac (float* a, unsigned long n) noexcept
{
    VectorMath::frac (a, n);
}

void abs (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::fabs (a[i]);
}

void fill (float* a, float s, unsigned long n) noexcept
{
    std::fill (a, a + n, s);
}

void fill (double* a, double s, unsigned long n) noexcept
{
    std::fill (a, a + n, s);
}

void clear (float* a, unsigned long n) noexcept
{
    std::fill (a, a + n, 0.0f);
}

void clear (double* a, unsigned long n) noexcept
{
    std::fill (a, a + n, 0.0);
}

// Linear interpolation into m entries: with m = 4 and p = 2.25, the result is table[2] + 0.25 *
// (table[3] - table[2]). Positions at or below 0 give the first entry and those at or beyond m - 1
// the last, so k + 1 never passes the end.
void tableRead (const float* a, const float* table, unsigned long m, float* c, unsigned long n) noexcept
{
    // An empty table has no entry to read, so the output is zeroed.
    if (m == 0)
    {
        clear (c, n);
        return;
    }

    const float lastPosition = static_cast<float> (m - 1);

    for (unsigned long i = 0; i < n; ++i)
    {
        const float p = a[i];

        if (! (p > 0.0f)) // also catches NaN, which must never become an index
            c[i] = table[0];
        else if (p >= lastPosition)
            c[i] = table[m - 1];
        else
        {
            const auto k = static_cast<unsigned long> (p);
            const float fraction = p - static_cast<float> (k);
            c[i] = table[k] + fraction * (table[k + 1] - table[k]);
        }
    }
}

//==============================================================================
void cos (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::cos (a[i]);
}

void sin (const float* a, float* c, unsigned long n) noexcept
{
    VectorMath::sin (a, c, n);
}

void tanh (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::tanh (a[i]);
}

void atan (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::atan (a[i]);
}

void exp (const float* a, float* c, unsigned long n) noexcept
{
    VectorMath::exp (a, c, n);
}

void log (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::log (a[i]);
}

void log_ten (const float* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::log10 (a[i]);
}

// std::fmod keeps the dividend's sign: -3 mod 2 gives -1.
void mod (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = std::fmod (a[i], b[i]);
}

// A failed comparison, as with a NaN on either side, selects b's element.
void min_compare (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] < b[i] ? a[i] : b[i];
}

void max_compare (const float* a, const float* b, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = a[i] > b[i] ? a[i] : b[i];
}

void doubleToFloat (const double* a, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
        c[i] = static_cast<float> (a[i]);
}

void reverse (float* a, unsigned long n) noexcept
{
    std::reverse (a, a + n);
}

// c must hold 2n floats, with left and right alternating and left first.
void interleaveStereo (const float* l, const float* r, float* c, unsigned long n) noexcept
{
    for (unsigned long i = 0; i < n; ++i)
    {
        c[2 * i] = l[i];
        c[2 * i + 1] = r[i];
    }
}

//==============================================================================
void peak (const float* a, float* out, unsigned long n) noexcept
{
    // The result starts at 0, so an empty array gives 0; std::max keeps its first argument against
    // a NaN, so NaN samples are ignored.
    float result = 0.0f;
    for (unsigned long i = 0; i < n; ++i)
        result = std::max (result, std::fabs (a[i]));
    *out = result;
}

void max (const float* a, float* out, unsigned long n) noexcept
{
    // An empty array yields -infinity; NaN samples never replace the running value.
    float result = -std::numeric_limits<float>::infinity();
    for (unsigned long i = 0; i < n; ++i)
        result = std::max (result, a[i]);
    *out = result;
}

void min (const float* a, float* out, unsigned long n) noexcept
{
    // An empty array yields +infinity here.
    float result = std::numeric_limits<float>::infinity();
    for (unsigned long i = 0; i < n; ++i)
        result = std::min (result, a[i]);
    *out = result;
}

void minMax (const float* a, float* outMin, float* outMax, unsigned long n) noexcept
{
    min (a, outMin, n);
    max (a, outMax, n);
}

void max_index (const float* a, float* out, unsigned long* outIndex, unsigned long n) noexcept
{
    float best = -std::numeric_limits<float>::infinity();
    unsigned long bestIndex = 0;
    // The strict comparison keeps the first of equal maxima and never picks a NaN; an empty array
    // reports -infinity at index 0.
    for (unsigned long i = 0; i < n; ++i)
    {
        if (a[i] > best)
        {
            best = a[i];
            bestIndex = i;
        }
    }
    *out = best;
    *outIndex = bestIndex;
}

void min_index (const float* a, float* out, unsigned long* outIndex, unsigned long n) noexcept
{
    float best = std::numeric_limits<float>::infinity();
    unsigned long bestIndex = 0;
    // This mirrors max_index: the first of equal minima wins, and an empty array reports +infinity
    // at index 0.
    for (unsigned long i = 0; i < n; ++i)
    {
        if (a[i] < best)
        {
            best = a[i];
            bestIndex = i;
        }
    }
    *out = best;
    *outIndex = bestIndex;
}

void rms (const float* a, float* out, unsigned long n) noexcept
{
    // An empty array would divide by zero, so it reports 0.
    if (n == 0)
    {
        *out = 0.0f;
        return;
    }

    float sum = 0.0f;
    // Squares are summed in float: {3, 4} gives sqrt(25 / 2), about 3.54.
    for (unsigned long i = 0; i < n; ++i)
        sum += a[i] * a[i];
    *out = std::sqrt (sum / static_cast<float> (n));
}

void zero_crossings_index (const float* a, unsigned long maxCount, unsigned long* outLastIndex, unsigned long* outCount, unsigned long n) noexcept
{
    unsigned long count = 0;
    unsigned long lastIndex = 0;
    // A crossing is a change of sign bit between neighbours, so +0 to -0 also counts, and counting
    // stops at maxCount. {1, -1, 2} gives count 2 and last index 2; with no crossing, both are 0.
    for (unsigned long i = 1; i < n && count < maxCount; ++i)
    {
        if (std::signbit (a[i]) != std::signbit (a[i - 1]))
        {
            ++count;
            lastIndex = i;
        }
    }
    *outLastIndex = lastIndex;
    *outCount = count;
}

//==============================================================================
namespace
{
    /** `count` channels of one section, their recurrences interleaved so that each hides the
        other's latency; every channel computes exactly what it would alone. */
    template <int count>
    void runSections (const float* const (&in)[count], const float* const (&coefficients)[count], float* const (&out)[count], unsigned long n,
                      BiquadState* const (&states)[count]) noexcept
    {
        float* x[count];
        float* y[count];
        for (int c = 0; c < count; ++c)
        {
            // The cast assumes every state came from biquad_createState.
            x[c] = static_cast<AccelerateBiquadState*> (states[c])->inputHistory;
            y[c] = static_cast<AccelerateBiquadState*> (states[c])->outputHistory;
        }
        // Each row is read once per call as b0, b1, b2, a1, a2, with a0 taken as 1 and the
        // feedback terms subtracted.
        float b0[count], b1[count], b2[count], a1[count], a2[count];
        for (int c = 0; c < count; ++c)
        {
            // NOLINTBEGIN(readability-magic-numbers): a section's row is b0, b1, b2, a1, a2
            b0[c] = coefficients[c][0];
            b1[c] = coefficients[c][1];
            b2[c] = coefficients[c][2];
            a1[c] = coefficients[c][3];
            a2[c] = coefficients[c][4];
            // NOLINTEND(readability-magic-numbers)
        }

        for (unsigned long done = 0; done < n;)
        {
            // The history arrays hold maxBlockFrames frames behind their two leading slots, so
            // 5000 frames run as chunks of 4096 and 904.
            const auto frames = std::min<unsigned long> (n - done, maxBlockFrames);

            // Inputs go behind x[-2], x[-1] first, so `out` may be `in`.
            for (int c = 0; c < count; ++c)
                std::copy (in[c] + done, in[c] + done + frames, x[c] + 2);

            // With the frame loop outside and the channel loop inside, the independent recurrences
            // alternate, and each y[k] uses only its own channel's last two outputs.
            for (unsigned long k = 2; k < frames + 2; ++k)
                for (int c = 0; c < count; ++c)
                    y[c][k] = b0[c] * x[c][k] + b1[c] * x[c][k - 1] + b2[c] * x[c][k - 2] - a1[c] * y[c][k - 1] - a2[c] * y[c][k - 2];

            for (int c = 0; c < count; ++c)
            {
                std::copy (y[c] + 2, y[c] + 2 + frames, out[c] + done);
                // The chunk's last two samples become the next chunk's history: with frames = 3
                // the data sat at indices 2..4, and 3 and 4 move to 0 and 1.
                x[c][0] = x[c][frames];
                x[c][1] = x[c][frames + 1];
                y[c][0] = y[c][frames];
                y[c][1] = y[c][frames + 1];
            }
            done += frames;
        }
    }
} // namespace

void biquad (const float* in, const float* coefficients, float* out, unsigned long n, BiquadState* state) noexcept
{
    runSections<1> ({in}, {coefficients}, {out}, n, {state});
}

void biquadPair (const float* inA, const float* inB, const float* coefficients, float* outA, float* outB, unsigned long n, BiquadState* stateA,
                 BiquadState* stateB) noexcept
{
    // Both channels share one coefficient row but keep separate states.
    runSections<2> ({inA, inB}, {coefficients, coefficients}, {outA, outB}, n, {stateA, stateB});
}

void biquadSideChain (BiquadSideChain& side, unsigned long end) noexcept
{
    // Each buffer is filtered in place from side.first up to end, sample by sample; in each
    // history pair, index 1 holds the previous value and index 0 the one before.
    for (int c = 0; c < side.count; ++c)
    {
        const float* k = side.coefficients[c];
        float* x = side.inputHistory[c];
        float* y = side.outputHistory[c];
        float* buffer = side.buffers[c];
        for (unsigned long t = side.first; t < end; ++t)
        {
            const float in = buffer[t];
            const float out = k[0] * in + k[1] * x[1] + k[2] * x[0] - k[3] * y[1] - k[4] * y[0];
            x[0] = x[1];
            x[1] = in;
            y[0] = y[1];
            y[1] = out;
            buffer[t] = out;
        }
    }
    // first only moves forward, so a later call with a smaller end filters no frame twice.
    side.first = std::max (side.first, end);
}

BiquadState* biquad_createState()
{
    // The caller owns the state and releases it with biquad_destroyState.
    return new AccelerateBiquadState();
}

void biquad_destroyState (BiquadState* state) noexcept
{
    delete state;
}
} // namespace SignalProcessing
