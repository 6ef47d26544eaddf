/*
 * Tests BiquadCoefficients at 48 kHz around 1 kHz. make sets the sample rate and computes
 * coefficients from frequency, Q in decibels, gain in decibels and filter type. The suite checks
 * magnitudeForFrequency, which takes a fraction of Nyquist, at DC, the corner and Nyquist for each
 * type. It also checks that an equal peak boost and cut multiply to unity, and that an unknown
 * type leaves the coefficients as they were.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// 20·log10(1/√2) is −3.0103 dB, the Butterworth Q, which puts the half-power point at the corner.
constexpr float butterworthQDb = -3.0103f;
// +6 dB as an amplitude ratio, about 1.995; minus6Db is its reciprocal.
const double plus6Db = std::pow (10.0, 6.0 / 20.0);
const double minus6Db = 1.0 / plus6Db;
constexpr double corner = 1000.0 / 24000.0; // 1 kHz as a fraction of Nyquist at 48 kHz

BiquadCoefficients make (BiquadFilterType type, float qDb, float gainDb)
{
    BiquadCoefficients c;
    c.sampleRate = 48000.0f;
    c.calculateParams (1000.0f, qDb, gainDb, type);
    return c;
}

struct MagnitudeCase
{
    const char* name;
    BiquadFilterType type;
    float qDb;
    float gainDb;
    double x;
    double expected;
};

class BiquadMagnitude : public ::testing::TestWithParam<MagnitudeCase>
{
};
} // namespace

TEST (BiquadCoefficients, ButterworthLowPassAt1kHz48kHz)
{
    const auto c = make (BiquadFilterType::LowPass, butterworthQDb, 0.0f);
    // The low-pass numerators are symmetric with b1 = 2·b0, and their sum 0.015664 equals 1 + a1 +
    // a2, which gives unity gain at DC.
    EXPECT_NEAR (c.b0, 0.003916f, 1.0e-6f);
    EXPECT_NEAR (c.b1, 0.007832f, 1.0e-6f);
    EXPECT_EQ (c.b2, c.b0);
    EXPECT_NEAR (c.a1, -1.81534f, 1.0e-5f);
    EXPECT_NEAR (c.a2, 0.83100f, 1.0e-5f);
}

TEST_P (BiquadMagnitude, MatchesTheResponseOfItsType)
{
    const auto& p = GetParam();
    EXPECT_NEAR (make (p.type, p.qDb, p.gainDb).magnitudeForFrequency (p.x), p.expected, 1.0e-3);
}

// The shelf cases show the shelf gain being taken from qDb. A gain argument of 20 or −20 changes
// nothing, and qDb 6 gives +6 dB on the shelved side and unity at the far end.
INSTANTIATE_TEST_SUITE_P (
    Types, BiquadMagnitude,
    ::testing::Values (MagnitudeCase{"LowPassAtDc", BiquadFilterType::LowPass, butterworthQDb, 0.0f, 0.0, 1.0},
                       MagnitudeCase{"LowPassAtCorner", BiquadFilterType::LowPass, butterworthQDb, 0.0f, corner, std::sqrt (0.5)},
                       MagnitudeCase{"HighPassAtDc", BiquadFilterType::HighPass, butterworthQDb, 0.0f, 0.0, 0.0},
                       MagnitudeCase{"HighPassAtCorner", BiquadFilterType::HighPass, butterworthQDb, 0.0f, corner, std::sqrt (0.5)},
                       MagnitudeCase{"HighPassAtNyquist", BiquadFilterType::HighPass, butterworthQDb, 0.0f, 1.0, 1.0},
                       MagnitudeCase{"BandPassAtCentre", BiquadFilterType::BandPass, 0.0f, 0.0f, corner, 1.0},
                       MagnitudeCase{"BandPassAtDc", BiquadFilterType::BandPass, 0.0f, 0.0f, 0.0, 0.0},
                       MagnitudeCase{"NotchAtCentre", BiquadFilterType::Notch, 0.0f, 0.0f, corner, 0.0},
                       MagnitudeCase{"NotchAtDc", BiquadFilterType::Notch, 0.0f, 0.0f, 0.0, 1.0},
                       MagnitudeCase{"PeakBoostAtCentre", BiquadFilterType::Peak, 0.0f, 6.0f, corner, plus6Db},
                       MagnitudeCase{"PeakCutAtCentre", BiquadFilterType::Peak, 0.0f, -6.0f, corner, minus6Db},
                       MagnitudeCase{"PeakAwayFromCentre", BiquadFilterType::Peak, 0.0f, 6.0f, 0.0, 1.0},
                       MagnitudeCase{"LowShelfBoostFromQIgnoringGain", BiquadFilterType::LowShelf, 6.0f, 20.0f, 0.0, plus6Db},
                       MagnitudeCase{"LowShelfCut", BiquadFilterType::LowShelf, -6.0f, 0.0f, 0.0, minus6Db},
                       MagnitudeCase{"LowShelfAtNyquist", BiquadFilterType::LowShelf, 6.0f, 0.0f, 1.0, 1.0},
                       MagnitudeCase{"HighShelfBoost", BiquadFilterType::HighShelf, 6.0f, -20.0f, 1.0, plus6Db},
                       MagnitudeCase{"HighShelfCut", BiquadFilterType::HighShelf, -6.0f, 0.0f, 1.0, minus6Db},
                       MagnitudeCase{"HighShelfAtDc", BiquadFilterType::HighShelf, 6.0f, 0.0f, 0.0, 1.0},
                       MagnitudeCase{"AllPassAtCentre", BiquadFilterType::AllPass, 0.0f, 0.0f, corner, 1.0},
                       MagnitudeCase{"AllPassElsewhere", BiquadFilterType::AllPass, 0.0f, 0.0f, 0.3, 1.0}),
    [] (const auto& info)
    { return std::string (info.param.name); });

TEST (BiquadCoefficients, PeakBoostAndCutOfEqualSizeCancel)
{
    const auto boost = make (BiquadFilterType::Peak, 3.0f, 6.0f);
    const auto cut = make (BiquadFilterType::Peak, 3.0f, -6.0f);
    // x steps from 0 to 1 in hundredths, so the cancellation is checked across the whole band, not
    // only at the centre.
    for (double x = 0.0; x <= 1.0; x += 0.01)
        EXPECT_NEAR (boost.magnitudeForFrequency (x) * cut.magnitudeForFrequency (x), 1.0, 1.0e-4) << x;
}

TEST (BiquadCoefficients, AnUnknownTypeKeepsTheCoefficients)
{
    auto c = make (BiquadFilterType::LowPass, butterworthQDb, 0.0f);
    const auto before = c;
    // The value 8 has no case among the types, so the earlier low-pass coefficients must survive a
    // recalculation at 5 kHz.
    c.calculateParams (5000.0f, 0.0f, 0.0f, static_cast<BiquadFilterType> (8));
    EXPECT_EQ (c.b0, before.b0);
    EXPECT_EQ (c.a1, before.a1);
}
