/*
 * Checks the SignalProcessing vector routines against plain scalar formulas. The element-wise
 * table pairs each routine call with a reference lambda and runs it on 19-element inputs, once
 * into a separate output and once with the output aliasing each input it reads. The other tests
 * cover edge values, ramps and copies, reductions and the biquad, whose state carries history from
 * one call to the next and must give the same output whether a signal is filtered whole or in
 * pieces.
 */
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace SP = SignalProcessing;

namespace
{
// 19 elements: longer than any vector width and not a multiple of one, so tails are covered.
constexpr unsigned long n = 19;
using Array = std::array<float, n>;

using Run = std::function<void (const float* a, const float* b, const float* c, const float* d, float* out)>;
using Reference = std::function<float (float a, float b, float c, float d)>;

// inputs bounds the aliasing loop to the arrays the operation reads; positiveOnly asks for inputs
// of at least 0.25 for operations such as div, log and squareRoot that misbehave at or below zero.
struct ElementWiseCase
{
    std::string name;
    int inputs; // how many of a, b, c, d the operation reads
    bool positiveOnly;
    Run run;
    Reference reference;
};

// Four sinusoids offset 1.3 rad per input so no two arrays match, spanning about -2.6 to 2.8;
// positiveOnly folds them to |v| + 0.25. No randomness, so failures reproduce.
std::array<Array, 4> makeInputs (bool positiveOnly)
{
    std::array<Array, 4> inputs{};
    for (unsigned long k = 0; k < 4; ++k)
        for (unsigned long i = 0; i < n; ++i)
        {
            const float v = 2.7f * std::sin (0.9f * static_cast<float> (i) + 1.3f * static_cast<float> (k)) + 0.1f;
            inputs[k][i] = positiveOnly ? std::fabs (v) + 0.25f : v;
        }
    return inputs;
}

// Argument order varies: pow_s and pow take the output first, then the exponent, then the base, so
// SP::pow (o, b, a, n) computes a to the power b, and s_div divides the scalar by each element.
// roundToInt is compared with nearbyint, which rounds halves to even in the default mode; limit is
// expected to give +1 at or above its threshold and -1 below, threshold to zero values below it.
std::vector<ElementWiseCase> elementWiseCases()
{
    return {
        {"add", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::add (a, b, o, n); },
         [] (float a, float b, float, float)
         { return a + b; }},
        {"add_s", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::add_s (a, 0.5f, o, n); },
         [] (float a, float, float, float)
         { return a + 0.5f; }},
        {"sub", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::sub (a, b, o, n); },
         [] (float a, float b, float, float)
         { return a - b; }},
        {"mul", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::mul (a, b, o, n); },
         [] (float a, float b, float, float)
         { return a * b; }},
        {"mul_s", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::mul_s (a, -3.0f, o, n); },
         [] (float a, float, float, float)
         { return a * -3.0f; }},
        {"add_mul", 3, false, [] (auto a, auto b, auto c, auto, auto o)
         { SP::add_mul (a, b, c, o, n); },
         [] (float a, float b, float c, float)
         { return (a + b) * c; }},
        {"mul_add", 3, false, [] (auto a, auto b, auto c, auto, auto o)
         { SP::mul_add (a, b, c, o, n); },
         [] (float a, float b, float c, float)
         { return a * b + c; }},
        {"mul_add_s", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::mul_add_s (a, b, 2.0f, o, n); },
         [] (float a, float b, float, float)
         { return a * b + 2.0f; }},
        {"mul_s_add", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::mul_s_add (a, 2.0f, b, o, n); },
         [] (float a, float b, float, float)
         { return a * 2.0f + b; }},
        {"mul_s_add_s", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::mul_s_add_s (a, 2.0f, 1.0f, o, n); },
         [] (float a, float, float, float)
         { return a * 2.0f + 1.0f; }},
        {"mul_mul_s_add", 3, false, [] (auto a, auto b, auto c, auto, auto o)
         { SP::mul_mul_s_add (a, b, 0.3f, c, o, n); },
         [] (float a, float b, float c, float)
         { return (a * b) * 0.3f + c; }},
        {"mul_mul_add", 4, false, [] (auto a, auto b, auto c, auto d, auto o)
         { SP::mul_mul_add (a, b, c, d, o, n); },
         [] (float a, float b, float c, float d)
         { return a * b + c * d; }},
        {"div", 2, true, [] (auto a, auto b, auto, auto, auto o)
         { SP::div (a, b, o, n); },
         [] (float a, float b, float, float)
         { return a / b; }},
        {"s_div", 1, true, [] (auto a, auto, auto, auto, auto o)
         { SP::s_div (3.0f, a, o, n); },
         [] (float a, float, float, float)
         { return 3.0f / a; }},
        {"div_s", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::div_s (a, 4.0f, o, n); },
         [] (float a, float, float, float)
         { return a / 4.0f; }},
        {"truncToInt", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::truncToInt (a, o, n); },
         [] (float a, float, float, float)
         { return std::trunc (a); }},
        {"roundToInt", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::roundToInt (a, o, n); },
         [] (float a, float, float, float)
         { return std::nearbyint (a); }},
        {"squareRoot", 1, true, [] (auto a, auto, auto, auto, auto o)
         { SP::squareRoot (a, o, n); },
         [] (float a, float, float, float)
         { return std::sqrt (a); }},
        {"pow_s", 1, true, [] (auto a, auto, auto, auto, auto o)
         { SP::pow_s (o, 1.5f, a, n); },
         [] (float a, float, float, float)
         { return std::pow (a, 1.5f); }},
        {"pow", 2, true, [] (auto a, auto b, auto, auto, auto o)
         { SP::pow (o, b, a, n); },
         [] (float a, float b, float, float)
         { return std::pow (a, b); }},
        {"clip", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::clip (a, -1.0f, 2.0f, o, n); },
         [] (float a, float, float, float)
         { return std::fmin (std::fmax (a, -1.0f), 2.0f); }},
        {"limit", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::limit (a, 0.5f, 1.0f, o, n); },
         [] (float a, float, float, float)
         { return a >= 0.5f ? 1.0f : -1.0f; }},
        {"threshold", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::threshold (a, 0.3f, o, n); },
         [] (float a, float, float, float)
         { return a >= 0.3f ? a : 0.0f; }},
        {"abs", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::abs (a, o, n); },
         [] (float a, float, float, float)
         { return std::fabs (a); }},
        {"cos", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::cos (a, o, n); },
         [] (float a, float, float, float)
         { return std::cos (a); }},
        {"sin", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::sin (a, o, n); },
         [] (float a, float, float, float)
         { return std::sin (a); }},
        {"tanh", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::tanh (a, o, n); },
         [] (float a, float, float, float)
         { return std::tanh (a); }},
        {"atan", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::atan (a, o, n); },
         [] (float a, float, float, float)
         { return std::atan (a); }},
        {"exp", 1, false, [] (auto a, auto, auto, auto, auto o)
         { SP::exp (a, o, n); },
         [] (float a, float, float, float)
         { return std::exp (a); }},
        {"log", 1, true, [] (auto a, auto, auto, auto, auto o)
         { SP::log (a, o, n); },
         [] (float a, float, float, float)
         { return std::log (a); }},
        {"log_ten", 1, true, [] (auto a, auto, auto, auto, auto o)
         { SP::log_ten (a, o, n); },
         [] (float a, float, float, float)
         { return std::log10 (a); }},
        {"mod", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::mod (a, b, o, n); },
         [] (float a, float b, float, float)
         { return std::fmod (a, b); }},
        {"min_compare", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::min_compare (a, b, o, n); },
         [] (float a, float b, float, float)
         { return std::fmin (a, b); }},
        {"max_compare", 2, false, [] (auto a, auto b, auto, auto, auto o)
         { SP::max_compare (a, b, o, n); },
         [] (float a, float b, float, float)
         { return std::fmax (a, b); }},
        {"tableRead", 1, false, [] (auto a, auto, auto, auto, auto o)
         {
                 // Three entries, so positions run from 0 to 2.
                 static constexpr float table[] = { 4.0f, -2.0f, 8.0f };
                 SP::tableRead (a, table, 3, o, n); },
         [] (float a, float, float, float)
         {
             // Reference for tableRead: the ends clamp and positions between them interpolate
             // linearly, so 1.5 gives -2 + 0.5 × (8 - -2) = 3.
             const float table[] = {4.0f, -2.0f, 8.0f};
             if (a <= 0.0f)
                 return table[0];
             // Checked before the index is taken, so table[k + 1] is never read past entry 2.
             if (a >= 2.0f)
                 return table[2];
             const int k = static_cast<int> (a);
             return table[k] + (a - static_cast<float> (k)) * (table[k + 1] - table[k]);
         }},
    };
}

class ElementWise : public ::testing::TestWithParam<ElementWiseCase>
{
};
} // namespace

TEST_P (ElementWise, MatchesTheScalarFormulaOutOfPlaceAndInPlace)
{
    const auto& c = GetParam();
    const auto inputs = makeInputs (c.positiveOnly);

    // Computed from untouched inputs before any run, since the in-place runs overwrite them.
    Array expected{};
    for (unsigned long i = 0; i < n; ++i)
        expected[i] = c.reference (inputs[0][i], inputs[1][i], inputs[2][i], inputs[3][i]);

    Array out{};
    c.run (inputs[0].data(), inputs[1].data(), inputs[2].data(), inputs[3].data(), out.data());
    // EXPECT_FLOAT_EQ allows a difference of up to 4 ulps between routine and reference.
    for (unsigned long i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ (out[i], expected[i]) << "out of place, element " << i;

    // The output aliases each input in turn.
    for (int aliased = 0; aliased < c.inputs; ++aliased)
    {
        // A fresh copy each round, so one aliased run's overwritten input does not feed the next.
        auto work = inputs;
        float* p[4] = {work[0].data(), work[1].data(), work[2].data(), work[3].data()};
        // The output pointer equals input number aliased, so each element must be read before it
        // is written over.
        c.run (p[0], p[1], p[2], p[3], p[aliased]);
        for (unsigned long i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ (work[static_cast<unsigned long> (aliased)][i], expected[i]) << "output aliases input " << aliased << ", element " << i;
    }
}

// Each case runs as its own test named after the routine.
INSTANTIATE_TEST_SUITE_P (Operations, ElementWise, ::testing::ValuesIn (elementWiseCases()),
                          [] (const auto& info)
                          { return info.param.name; });

TEST (SignalProcessing, EdgeValuesOfTheArithmetic)
{
    float sub[2];
    const float a[] = {1.0f, 1.0f}, b[] = {0.25f, 1.0f};
    // 1 - 1 must give exactly 0 and 1 - 0.25 exactly 0.75.
    SP::sub (a, b, sub, 2);
    EXPECT_EQ (sub[0], 0.75f);
    EXPECT_EQ (sub[1], 0.0f);

    float positions[] = {-1.0f, 0.5f, 1.75f, 5.0f, 2.0f, NAN};
    const float table[] = {10.0f, 20.0f, 30.0f};
    // In place: -1 gives entry 0 (10), 0.5 gives 15, 1.75 gives 20 + 0.75 × 10 = 27.5, and both 5
    // and 2 give the last entry, 30.
    SP::tableRead (positions, table, 3, positions, 6);
    EXPECT_EQ (positions[0], 10.0f);
    EXPECT_EQ (positions[1], 15.0f);
    EXPECT_EQ (positions[2], 27.5f);
    EXPECT_EQ (positions[3], 30.0f);
    EXPECT_EQ (positions[4], 30.0f);
    EXPECT_EQ (positions[5], 10.0f) << "NaN must not become an index";

    float fractions[] = {-1.25f, 2.5f};
    // The fraction keeps the input's sign: -1.25 gives -0.25, not the 0.75 a floor-based fraction
    // would give.
    SP::frac (fractions, 2);
    EXPECT_EQ (fractions[0], -0.25f);
    EXPECT_EQ (fractions[1], 0.5f);

    float limited[] = {0.2f, 0.5f, 0.9f};
    // The threshold is inclusive, so 0.5 maps to 1.0.
    SP::limit (limited, 0.5f, 1.0f, limited, 3);
    EXPECT_EQ (limited[0], -1.0f);
    EXPECT_EQ (limited[1], 1.0f);
    EXPECT_EQ (limited[2], 1.0f);

    float squares[] = {-3.0f, 0.5f};
    SP::powTwo (squares, 2);
    EXPECT_EQ (squares[0], 9.0f);
    EXPECT_EQ (squares[1], 0.25f);

    float rounded[] = {-2.7f, 1.2f};
    // -2.7 rounds to the nearest whole number, -3, not toward zero.
    SP::roundToInt (rounded, rounded, 2);
    EXPECT_EQ (rounded[0], -3.0f);
    EXPECT_EQ (rounded[1], 1.0f);
}

TEST (SignalProcessing, FillsRampsAndRearranges)
{
    float r[4];
    // ramp (start, step, out, n): index 3 holds 1 + 3 × 0.5 = 2.5; the double form gives -1 + 2 ×
    // 0.25 = -0.5 at index 2.
    SP::ramp (1.0f, 0.5f, r, 4);
    EXPECT_EQ (r[3], 2.5f);
    double rd[3];
    SP::ramp (-1.0, 0.25, rd, 3);
    EXPECT_EQ (rd[2], -0.5);
    SP::add_s_D (rd, 1.0, rd, 3);
    EXPECT_EQ (rd[2], 0.5);
    float f[3];
    // After adding 1, rd holds 0, 0.25, 0.5, so the first converted float is 0.
    SP::doubleToFloat (rd, f, 3);
    EXPECT_EQ (f[0], 0.0f);

    SP::fill (r, 7.0f, 4);
    EXPECT_EQ (r[3], 7.0f);
    SP::clear (r, 4);
    EXPECT_EQ (r[0], 0.0f);
    SP::fill (rd, 3.0, 3);
    EXPECT_EQ (rd[1], 3.0);
    SP::clear (rd, 3);
    EXPECT_EQ (rd[2], 0.0);

    float rev[] = {1.0f, 2.0f, 3.0f};
    SP::reverse (rev, 3);
    EXPECT_EQ (rev[0], 3.0f);
    EXPECT_EQ (rev[2], 1.0f);

    const float l[] = {1.0f, 2.0f}, right[] = {-1.0f, -2.0f};
    float inter[4];
    // Frames are written as left-right pairs.
    SP::interleaveStereo (l, right, inter, 2);
    EXPECT_EQ (inter[0], 1.0f);
    EXPECT_EQ (inter[1], -1.0f);
    EXPECT_EQ (inter[2], 2.0f);
    EXPECT_EQ (inter[3], -2.0f);
}

TEST (SignalProcessing, Reductions)
{
    const float a[] = {0.5f, -4.0f, 3.0f, -4.0f, 3.0f};
    float value = 0.0f, other = 0.0f;
    unsigned long index = 99;

    // peak is the largest magnitude: |-4| = 4.
    SP::peak (a, &value, 5);
    EXPECT_EQ (value, 4.0f);
    SP::minMax (a, &value, &other, 5);
    EXPECT_EQ (value, -4.0f);
    EXPECT_EQ (other, 3.0f);
    // Maximum 3 sits at indices 2 and 4 and minimum -4 at 1 and 3; each search must report the
    // first.
    SP::max_index (a, &value, &index, 5);
    EXPECT_EQ (value, 3.0f);
    EXPECT_EQ (index, 2u) << "first of equal maxima";
    SP::min_index (a, &value, &index, 5);
    EXPECT_EQ (value, -4.0f);
    EXPECT_EQ (index, 1u);

    const float constant[] = {-2.0f, 2.0f, -2.0f, 2.0f};
    SP::rms (constant, &value, 4);
    EXPECT_FLOAT_EQ (value, 2.0f);
    // An empty input must give 0.
    SP::rms (constant, &value, 0);
    EXPECT_EQ (value, 0.0f);

    unsigned long count = 0;
    // The signs alternate, so four samples hold three crossings and the last lands at index 3; a
    // limit of 2 stops the count at two, with index 2.
    SP::zero_crossings_index (constant, 10, &index, &count, 4);
    EXPECT_EQ (count, 3u);
    EXPECT_EQ (index, 3u);
    SP::zero_crossings_index (constant, 2, &index, &count, 4);
    EXPECT_EQ (count, 2u);
    EXPECT_EQ (index, 2u);
}

TEST (SignalProcessing, BiquadIdentityPassesThroughAndKeepsHistory)
{
    // State comes from and goes back to the namespace; destroy is also called with nullptr below.
    auto* state = SP::biquad_createState();
    const float identity[] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float block[] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Coefficients {1, 0, 0, 0, 0} pass each sample through unchanged, here in place.
    SP::biquad (block, identity, block, 4, state);
    EXPECT_EQ (block[0], 1.0f);
    EXPECT_EQ (block[3], 4.0f);

    // A pure two-frame delay reads the history the previous block left.
    const float delay[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    float next[] = {5.0f, 6.0f, 7.0f};
    // {0, 0, 1, 0, 0} outputs the input from two frames back, so 5, 6, 7 become 3, 4, 5, using the
    // 3 and 4 the first block left in the state.
    SP::biquad (next, delay, next, 3, state);
    EXPECT_EQ (next[0], 3.0f);
    EXPECT_EQ (next[1], 4.0f);
    EXPECT_EQ (next[2], 5.0f);

    SP::biquad_destroyState (state);
    SP::biquad_destroyState (nullptr);
}

TEST (SignalProcessing, BiquadIsTheSameInOneBlockOrInPieces)
{
    // y = 0.5x + 0.2x[-1] + 0.1x[-2] + 0.6y[-1] - 0.3y[-2]
    const float coefficients[] = {0.5f, 0.2f, 0.1f, -0.6f, 0.3f};
    // A sine with a 0.5 step added every seventh sample, 5000 frames long.
    std::vector<float> input (5000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = std::sin (0.01f * static_cast<float> (i)) + ((i % 7) == 0 ? 0.5f : 0.0f);

    auto* whole = SP::biquad_createState();
    auto* pieces = SP::biquad_createState();
    std::vector<float> a (input.size()), b = input;
    SP::biquad (input.data(), coefficients, a.data(), a.size(), whole); // longer than one state block
    // 333-frame pieces: fifteen full ones, then 5000 - 4995 = 5 frames, which the min cuts to
    // size.
    for (size_t start = 0; start < b.size(); start += 333)
        SP::biquad (b.data() + start, coefficients, b.data() + start, std::min<size_t> (333, b.size() - start), pieces);

    // Direct recursion from zero history, as a fresh state starts; the last two coefficients enter
    // with their sign flipped, so -0.6 adds 0.6·y[-1] and 0.3 subtracts 0.3·y[-2].
    float y1 = 0.0f, y2 = 0.0f, x1 = 0.0f, x2 = 0.0f;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const float x = input[i];
        const float y = 0.5f * x + 0.2f * x1 + 0.1f * x2 - -0.6f * y1 - 0.3f * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        ASSERT_NEAR (a[i], y, 1.0e-5f) << i;
        // Whole and pieced outputs must match bit for bit, not just within tolerance.
        ASSERT_EQ (a[i], b[i]) << i;
    }
    SP::biquad_destroyState (whole);
    SP::biquad_destroyState (pieces);
}
