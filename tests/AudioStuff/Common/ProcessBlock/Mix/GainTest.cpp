/*
 * Tests Gain::process through two overloads. One takes GainParameters holding a dB BlockParameter;
 * the other takes a raw per-frame dB array, where nullptr leaves the block unchanged. Each expects
 * a scale of 10^(dB/20).
 */
#include "AudioStuff/Common/ProcessBlock/Mix/Gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A decibel setting paired with the linear factor it must produce.
struct GainCase
{
    float decibels;
    float linear;
};

class GainConstant : public ::testing::TestWithParam<GainCase>
{
};
} // namespace

TEST_P (GainConstant, ScalesByTenToTheDecibelsOverTwenty)
{
    Gain gain;
    std::vector<float> block (37, -2.0f);
    gain.process (block.data(), block.size(), GainParameters{BlockParameter::fromConstant (GetParam().decibels)});
    for (float v : block)
        ASSERT_NEAR (v, -2.0f * GetParam().linear, 2.0e-6f * GetParam().linear);
}

// -6.0206 dB is 20·log10(0.5), so it must halve the block.
INSTANTIATE_TEST_SUITE_P (Decibels, GainConstant,
                          ::testing::Values (GainCase{0.0f, 1.0f}, GainCase{-6.0206f, 0.5f}, GainCase{20.0f, 10.0f}, GainCase{-60.0f, 0.001f}));

TEST (Gain, PerFrameGainsApplyFrameByFrame)
{
    Gain gain;
    std::vector<float> gains (5000), block (5000, 1.0f); // longer than the gain buffer
    for (size_t i = 0; i < gains.size(); ++i)
        gains[i] = -60.0f * static_cast<float> (i) / 4999.0f;

    gain.process (block.data(), block.size(), gains.data());
    for (size_t i = 0; i < block.size(); ++i)
        ASSERT_NEAR (block[i], std::pow (10.0f, gains[i] / 20.0f), 1.0e-5f) << i;

    std::vector<float> unity (8, 0.5f);
    // A null gain array must leave the block exactly as it was.
    gain.process (unity.data(), unity.size(), nullptr);
    EXPECT_EQ (unity, std::vector<float> (8, 0.5f));
}
