/*
 * Checks each VectorMath array function on every SIMD path: exp and sin, sinOfAffine,
 * cyclePositions, isUniform, wrappedRamp, shiftedFractions, mulMulScalarAdd and frac. Each test
 * forces a path with SimdDispatch::setOverride, calls the function, then clears the override. The
 * override is global, so every forced call is paired with a clear before the next test runs.
 * Results are compared bit for bit, through sameBits, with the scalar path or with a plain loop
 * that spells out each rounding step. Paths the CPU lacks are skipped rather than failed.
 */
#include "AudioStuff/Common/Math/Simd/VectorMath.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using ArrayFunction = void (*) (const float*, float*, unsigned long) noexcept;

// One function under test: exact gives the long double reference for the error bound, library
// gives the float result the edge values are held to, and lowest..highest is the range the dense
// sweep covers.
struct FunctionCase
{
    const char* name;
    ArrayFunction function;
    long double (*exact) (long double); // the value before rounding to float
    float (*library) (float);           // what values outside the method's range get
    float lowest;                       // a dense sweep covers lowest..highest
    float highest;
};

// Compares bit patterns, so +0 and -0 differ, while any two NaNs count as equal whatever their
// sign or payload.
bool sameBits (float a, float b)
{
    return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b) || (std::isnan (a) && std::isnan (b));
}

// Gives 200001 evenly spaced values with both ends included. For exp the step is (88.7 + 87.3) /
// 200000 = 0.00088, and for sin it is 200 / 200000 = 0.001. The points are computed in float, so
// each one is rounded.
std::vector<float> sweep (const FunctionCase& c)
{
    std::vector<float> values;
    for (int i = 0; i <= 200000; ++i)
        values.push_back (c.lowest + (c.highest - c.lowest) * static_cast<float> (i) / 200000.0f);
    return values;
}

/** Edges of the method's range and values it hands to the C library. */
std::vector<float> edges()
{
    const float inf = std::numeric_limits<float>::infinity();
    // Zeros of both signs, subnormals such as 1e-40, values around the ends of exp's sweep, large
    // magnitudes, both infinities, NaN and the largest float.
    return {0.0f, -0.0f, 1.0e-40f, -1.0e-40f, 1.0e-30f, 87.3f, 88.7f, 88.8f, -87.3f, -87.4f, -103.0f, -120.0f, 8192.0f, -8192.0f, 8193.0f,
            1.0e7f, -3.0e9f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()};
}

// Only entries from offset onward are written, and those before it stay 0. The override is cleared
// right after the call, so the next run starts from the default selection.
std::vector<float> run (const FunctionCase& c, SimdPath path, const std::vector<float>& values, unsigned long offset = 0)
{
    std::vector<float> out (values.size());
    SimdDispatch::setOverride (path);
    c.function (values.data() + offset, out.data() + offset, values.size() - offset);
    SimdDispatch::clearOverride();
    return out;
}

// Parameterised over (path, function) pairs; the instantiation below makes every combination.
class VectorMathOnPath : public ::testing::TestWithParam<std::tuple<SimdPath, FunctionCase>>
{
};
} // namespace

// A path's result must match the scalar path's bits and also stay within the error bound of the
// exact value.
TEST_P (VectorMathOnPath, StaysWithinTwoUnitsInTheLastPlaceWithTheSameBitsOnEveryPath)
{
    const auto [path, c] = GetParam();
    if (! SimdDispatch::isSupported (path))
        GTEST_SKIP() << SimdDispatch::getName (path) << " is not available on this CPU";

    const auto values = sweep (c);
    const auto out = run (c, path, values);
    // The scalar run is the reference each other path must equal exactly.
    const auto scalar = run (c, SimdPath::scalar, values);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        ASSERT_TRUE (sameBits (out[i], scalar[i])) << c.name << " (" << values[i] << ") = " << out[i] << ", scalar " << scalar[i];
        const long double exact = c.exact (values[i]);
        // Two units in the last place, and at least 2^-23 absolutely (the sine near its zeros).
        int exponent = 0;
        // Worked example: for exact = 1.5, frexp gives 0.75 * 2^1, so exponent = 1 and ulp =
        // 2^-23, the float spacing in [1, 2). For exact = 0.001 (0.512 * 2^-9), 2^-33 is smaller
        // than the 2^-24 floor, so the allowed error is 2 * 2^-24 = 2^-23.
        std::frexp (exact, &exponent);
        const long double ulp = std::max (std::ldexp (1.0L, exponent - 24), 0x1p-24L);
        ASSERT_LE (std::fabs (static_cast<long double> (out[i]) - exact), 2.0L * ulp) << c.name << " (" << values[i] << ") = " << out[i];
    }

    // In place and from any offset into the array, the same bits.
    auto inPlace = values;
    SimdDispatch::setOverride (path);
    // Starting three elements in moves where the vector blocks and the tail fall in the data.
    // Because the results are compared with the full out-of-place run, each element must depend
    // only on its own input, and reading and writing the same array must not change it.
    c.function (inPlace.data() + 3, inPlace.data() + 3, inPlace.size() - 3);
    SimdDispatch::clearOverride();
    for (std::size_t i = 3; i < values.size(); ++i)
        ASSERT_TRUE (sameBits (inPlace[i], out[i])) << c.name << " at " << i;
}

// For edge values the path must still equal the scalar path, and it must equal the C library's
// float result or lie within a relative 2e-7 of it.
TEST_P (VectorMathOnPath, HandsValuesOutsideItsRangeToTheCLibrary)
{
    const auto [path, c] = GetParam();
    if (! SimdDispatch::isSupported (path))
        GTEST_SKIP() << SimdDispatch::getName (path) << " is not available on this CPU";

    const auto values = edges();
    const auto out = run (c, path, values);
    const auto reference = run (c, SimdPath::scalar, values);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        ASSERT_TRUE (sameBits (out[i], reference[i])) << c.name << " (" << values[i] << ")";
        const float library = c.library (values[i]);
        // Infinities and NaN pass through sameBits, because their difference from the library
        // result is not a finite number.
        ASSERT_TRUE (sameBits (out[i], library) || std::abs (out[i] - library) <= std::abs (library) * 2.0e-7f) << c.name << " (" << values[i] << ")";
    }
}

// 4 paths times 2 functions give 8 instances, each named by the path's name, an underscore and the
// function's name.
INSTANTIATE_TEST_SUITE_P (
    Functions, VectorMathOnPath,
    ::testing::Combine (::testing::Values (SimdPath::scalar, SimdPath::sse2, SimdPath::avx2, SimdPath::avx512),
                        ::testing::Values (FunctionCase{"exp", VectorMath::exp, [] (long double x)
                                                        { return expl (x); },
                                                        [] (float x)
                                                        { return std::exp (x); },
                                                        -87.3f, 88.7f},
                                           FunctionCase{"sin", VectorMath::sin, [] (long double x)
                                                        { return sinl (x); },
                                                        [] (float x)
                                                        { return std::sin (x); },
                                                        -100.0f, 100.0f})),
    [] (const auto& info)
    { return std::string (SimdDispatch::getName (std::get<0> (info.param))) + "_" + std::get<1> (info.param).name; });

namespace
{
// framesToBeats is beats per frame and firstBeat is the beat at frame 0. lagBeats is subtracted
// from every position, period is the cycle length in beats, and withOffsets chooses between
// passing offsets and passing nullptr.
struct CycleCase
{
    double framesToBeats;
    float firstBeat;
    float lagBeats;
    float period;
    bool withOffsets;
};

/** The plain loop cyclePositions stands for, with the C library's remainder. */
std::vector<float> plainCyclePositions (const CycleCase& c, const std::vector<float>& offsets)
{
    // The position is summed in double and rounded to float before lagBeats is subtracted. Offsets
    // are percent of a cycle, and the wrap uses fmod.
    std::vector<float> out (offsets.size());
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float position = static_cast<float> (static_cast<double> (i) * c.framesToBeats + static_cast<double> (c.firstBeat)) - c.lagBeats;
        const float offsetCycles = c.withOffsets ? offsets[i] / 100.0f : 0.0f;
        // fmod keeps the dividend's sign, so a negative position gives a negative remainder. With
        // period 4 and position -3.9, it gives -3.9, and adding the period below gives 0.1.
        float w = std::fmod (offsetCycles * c.period + position, c.period);
        if (w < 0.0f)
            w += c.period;
        // Adding the period to a tiny negative remainder can round to exactly the period. For
        // example, -1e-8 + 4 rounds to 4.0f, so the result is folded to 0 to stay inside [0,
        // period).
        if (w >= c.period)
            w = 0.0f;
        out[i] = w;
    }
    return out;
}

class CyclePositionsOnPath : public ::testing::TestWithParam<SimdPath>
{
};
} // namespace

TEST_P (CyclePositionsOnPath, MatchThePlainLoopBitForBit)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    // Pre-roll, the song start, long songs, huge positions, a lagged channel, fast and slow cycles,
    // positions on whole cycles before and after the song start (zeros of either sign), a call
    // that crosses into the next cycle exactly on a frame.
    const CycleCase cases[] = {{2.0 / 48000.0, -3.9f, 0.0f, 4.0f, false}, {2.0 / 48000.0, 0.0f, 1.0f, 4.0f, true}, {2.5 / 44100.0, 1234.567f, 0.25f, 0.125f, true}, {1.0 / 48000.0, 3.0e6f, 0.0f, 0.5f, true}, {4.0 / 48000.0, 7.0e9f, 2.0f, 128.0f, false}, {2.0 / 48000.0, 17.0f, -0.5f, 3.0f, true}, {0.25, -8.0f, 0.0f, 4.0f, false}, {1.0 / 1024.0, 3.5f, 0.0f, 4.0f, false}};
    // The moving offsets cycle through -150..250 percent, and the held offsets stay at 37 percent.
    // The lengths tried are 1, 13, 4096 and 4099 frames.
    std::vector<float> moving (4099), held (4099, 37.0f);
    for (std::size_t i = 0; i < moving.size(); ++i)
        moving[i] = static_cast<float> (i % 401) - 150.0f; // -150 % .. +250 %
    for (const auto& c : cases)
        for (const auto* offsets : {&moving, &held})
            for (const unsigned long frames : {1ul, 13ul, 4096ul, 4099ul})
            {
                // Each call uses the first `frames` offsets.
                const std::vector<float> these (offsets->begin(), offsets->begin() + static_cast<long> (frames));
                const auto expected = plainCyclePositions (c, these);
                std::vector<float> actual (frames);
                SimdDispatch::setOverride (GetParam());
                // Passing nullptr when there are no offsets matches the plain loop's zero offset.
                VectorMath::cyclePositions (c.withOffsets ? these.data() : nullptr, actual.data(), frames, c.framesToBeats, c.firstBeat, c.lagBeats, c.period);
                SimdDispatch::clearOverride();
                for (unsigned long i = 0; i < frames; ++i)
                    ASSERT_TRUE (sameBits (actual[i], expected[i])) << "first beat " << c.firstBeat << ", frame " << i << ": " << actual[i] << " vs " << expected[i];
            }
}

namespace
{
class AffineSineOnPath : public ::testing::TestWithParam<SimdPath>
{
};
} // namespace

// sinOfAffine must give exactly the bits of two steps on the same path: in * scale + offset, with
// the product and the sum each rounded, and then VectorMath::sin.
TEST_P (AffineSineOnPath, GivesTheBitsOfItsSteps)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    // Phases 0..1 as the free LFO shapes them, and values that push the argument out of the
    // method's range; every length up to a few vectors, so the tails are covered.
    std::vector<float> phases;
    // 3000 phases spread over 0..1, plus 3 values outside that span.
    phases.reserve (3003);
    for (int i = 0; i < 3000; ++i)
        phases.push_back (static_cast<float> (i) / 2999.0f);
    for (const float outside : {2000.0f, -5000.0f, std::numeric_limits<float>::quiet_NaN()})
        phases.push_back (outside);
    const float scale = 6.2831855f, offset = -1.5707964f;
    // Each run takes the last n values, so the short runs include the outside values. For n = 1
    // that is only the NaN, and for n = 7 it is four phases, 2000, -5000 and NaN.
    for (const std::size_t n : {phases.size(), std::size_t{1}, std::size_t{7}, std::size_t{33}})
    {
        const std::vector<float> in (phases.end() - static_cast<long> (n), phases.end());
        std::vector<float> expected (n), actual (n);
        SimdDispatch::setOverride (GetParam());
        for (std::size_t i = 0; i < n; ++i)
            expected[i] = in[i] * scale + offset;
        // The reference runs in place on the same forced path.
        VectorMath::sin (expected.data(), expected.data(), n);
        VectorMath::sinOfAffine (in.data(), scale, offset, actual.data(), n);
        SimdDispatch::clearOverride();
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_TRUE (sameBits (actual[i], expected[i])) << "value " << in[i] << " of " << n;
    }
}

// Four instances, one for each path, named by the path.
INSTANTIATE_TEST_SUITE_P (Paths, AffineSineOnPath, ::testing::Values (SimdPath::scalar, SimdPath::sse2, SimdPath::avx2, SimdPath::avx512),
                          [] (const auto& info)
                          { return std::string (SimdDispatch::getName (info.param)); });

INSTANTIATE_TEST_SUITE_P (Paths, CyclePositionsOnPath, ::testing::Values (SimdPath::scalar, SimdPath::sse2, SimdPath::avx2, SimdPath::avx512),
                          [] (const auto& info)
                          { return std::string (SimdDispatch::getName (info.param)); });

TEST_P (CyclePositionsOnPath, IsUniformFindsAnyDifferentValue)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    // The checks are EXPECTs rather than ASSERTs, so the function always reaches the clear at the
    // end.
    SimdDispatch::setOverride (GetParam());
    for (const unsigned long n : {1ul, 17ul, 4096ul})
    {
        std::vector<float> values (n, -6.0f);
        EXPECT_TRUE (VectorMath::isUniform (values.data(), n)) << n;
        for (const unsigned long at : {0ul, n / 2, n - 1})
        {
            auto changed = values;
            changed[at] = at == n / 2 ? std::nanf ("") : -6.001f;
            // Every changed array is expected to be non-uniform. For n = 1 the only index is 0,
            // which equals n / 2, so the lone element becomes NaN and must not count as uniform.
            // For n = 17 the changes are -6.001 at index 0, NaN at index 8 and -6.001 at index 16.
            EXPECT_EQ (VectorMath::isUniform (changed.data(), n), n == 1 && at != n / 2) << n << " frames, changed at " << at;
        }
    }
    SimdDispatch::clearOverride();
}

// Checks wrappedRamp against the fractional part of start + i * step. It also checks
// shiftedFractions, called in place on shift, against the fraction of phase plus shift plus 1.
TEST_P (CyclePositionsOnPath, WrappedRampAndShiftedFractionsMatchTheirStepsBitForBit)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    // Free-running phase ramps (slow, fast, starting near a wrap) and stereo shifts of either sign;
    // lengths around the vector widths and the longest call.
    struct RampCase
    {
        float start;
        float step;
    };
    const RampCase ramps[] = {{0.0f, 1.0f / 48000.0f}, {0.9999f, 80.0f / 44100.0f}, {0.37f, 0.01f / 96000.0f}, {0.5f, 0.75f}};
    for (const auto& ramp : ramps)
        for (const unsigned long frames : {1ul, 3ul, 17ul, 4096ul})
        {
            std::vector<float> phase (frames), shift (frames), expectedRamp (frames), expectedShifted (frames);
            for (unsigned long i = 0; i < frames; ++i)
            {
                // The shifts run from -0.5 to 0.5. Together with a ramp in [0, 1) and the added 1,
                // every sum lies in [0.5, 2.5), so subtracting trunc leaves a fraction that is
                // never negative.
                shift[i] = -0.5f + static_cast<float> (i % 11) * 0.1f;
                expectedRamp[i] = ramp.start + static_cast<float> (i) * ramp.step;
                // For example, with start 0.5 and step 0.75, frame 1 is 1.25, which becomes 0.25,
                // and frame 2 is 2.0, which becomes 0.0.
                expectedRamp[i] -= std::trunc (expectedRamp[i]);
                expectedShifted[i] = (expectedRamp[i] + shift[i]) + 1.0f;
                expectedShifted[i] -= std::trunc (expectedShifted[i]);
            }
            SimdDispatch::setOverride (GetParam());
            VectorMath::wrappedRamp (ramp.start, ramp.step, phase.data(), frames);
            VectorMath::shiftedFractions (phase.data(), shift.data(), 1.0f, shift.data(), frames);
            SimdDispatch::clearOverride();
            for (unsigned long i = 0; i < frames; ++i)
            {
                ASSERT_TRUE (sameBits (phase[i], expectedRamp[i])) << "ramp from " << ramp.start << ", frame " << i;
                ASSERT_TRUE (sameBits (shift[i], expectedShifted[i])) << "ramp from " << ramp.start << ", frame " << i;
            }
        }
}

TEST_P (CyclePositionsOnPath, MulMulScalarAddMatchesItsStepsBitForBit)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    // An LFO's output times its amount times a scale, added in place to the control it moves;
    // lengths around the vector widths. Fused into multiply-adds, the sums would round once less.
    for (const unsigned long frames : {1ul, 15ul, 33ul, 4096ul})
    {
        std::vector<float> output (frames), amount (frames), control (frames), expected (frames);
        for (unsigned long i = 0; i < frames; ++i)
        {
            output[i] = std::sin (0.37f * static_cast<float> (i));
            amount[i] = 50.0f + static_cast<float> (i % 7) * 3.3f;
            control[i] = -6.1f + static_cast<float> (i % 5) * 0.77f;
            // The expected value is built in separate rounded steps: product, then the scaled
            // product, then the sum. The call must keep all three roundings.
            expected[i] = (output[i] * amount[i]) * 0.24f + control[i];
        }
        SimdDispatch::setOverride (GetParam());
        VectorMath::mulMulScalarAdd (output.data(), amount.data(), 0.24f, control.data(), control.data(), frames);
        SimdDispatch::clearOverride();
        for (unsigned long i = 0; i < frames; ++i)
            ASSERT_TRUE (sameBits (control[i], expected[i])) << frames << " frames, frame " << i;
    }
}

TEST_P (CyclePositionsOnPath, FracMatchesThePlainLoopBitForBit)
{
    if (! SimdDispatch::isSupported (GetParam()))
        GTEST_SKIP() << SimdDispatch::getName (GetParam()) << " is not available on this CPU";

    std::vector<float> values{-0.0f, 0.0f, -1.0f, -1.25f, 2.75f, 8388607.5f, -8388609.0f, 3.0e9f, -1.0e-30f, 0.999999f, std::numeric_limits<float>::infinity(), std::nanf ("")};
    for (int i = 0; i < 1000; ++i)
        values.push_back (static_cast<float> (i) * 0.37f - 150.0f);
    auto actual = values;
    SimdDispatch::setOverride (GetParam());
    VectorMath::frac (actual.data(), actual.size());
    SimdDispatch::clearOverride();
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE (sameBits (actual[i], values[i] - std::trunc (values[i]))) << values[i];
}
