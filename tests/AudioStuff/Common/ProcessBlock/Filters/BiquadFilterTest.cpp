/*
 * Tests BiquadFilter on whole signals. gainDb drives a steady tone through process with a constant
 * frequency, a Q in decibels and an empty gain, then reads the steady-state gain. The tests check
 * half power at the corner for rates from 8 to 384 kHz, that cascaded stages add in decibels, and
 * how per-frame parameters are sampled. They also check that channels and stages keep separate
 * memories, that the filter recovers after NaN input, that clear and setType forget the signal,
 * and that bad channels and orders die or throw.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadFilter.h"

#include "helpers/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
constexpr float butterworthSectionQDb = -3.0103f;

// The lambda captures the filter by reference, so its memories carry over from block to block
// while the helper runs the tone.
double gainDb (BiquadFilter& filter, float frequencyHz, float qDb, double toneHz, double sampleRate)
{
    return TestSignals::steadyStateGainDb ([&] (float* block, unsigned long frames)
                                           { filter.process (block, frames, 0, {BlockParameter::fromConstant (frequencyHz), BlockParameter::fromConstant (qDb), {}}); },
                                           toneHz, sampleRate);
}

class BiquadFilterAtRate : public ::testing::TestWithParam<double>
{
};
} // namespace

TEST_P (BiquadFilterAtRate, LowPassIsHalfPowerAtItsCorner)
{
    BiquadFilter filter (BiquadFilterType::LowPass);
    filter.init (1, GetParam());
    EXPECT_NEAR (gainDb (filter, 1000.0f, butterworthSectionQDb, 1000.0, GetParam()), -3.01, 0.02);
}

INSTANTIATE_TEST_SUITE_P (SampleRates, BiquadFilterAtRate, ::testing::Values (8000.0, 44100.0, 48000.0, 96000.0, 384000.0));

TEST (BiquadFilter, FourStagesAttenuateFourTimesAsMuchInDecibels)
{
    // The second argument bounds setOrder (a filter built with 2 rejects 3), and the third sets
    // how many stages run.
    BiquadFilter one (BiquadFilterType::LowPass, 4, 1);
    BiquadFilter four (BiquadFilterType::LowPass, 4, 4);
    one.init (1, 48000.0);
    four.init (1, 48000.0);
    const double single = gainDb (one, 1000.0f, butterworthSectionQDb, 4000.0, 48000.0);
    EXPECT_LT (single, -20.0);
    // At 4 kHz one section loses more than 20 dB. Four equal sections multiply their gains, so the
    // loss in decibels must be four times as large, within 0.05 dB.
    EXPECT_NEAR (gainDb (four, 1000.0f, butterworthSectionQDb, 4000.0, 48000.0), 4.0 * single, 0.05);
}

TEST (BiquadFilter, PeakBoostThenEqualCutIsFlat)
{
    BiquadFilter boost (BiquadFilterType::Peak), cut (BiquadFilterType::Peak);
    boost.init (1, 48000.0);
    cut.init (1, 48000.0);
    const auto input = TestSignals::noise (2048);
    auto output = input;
    boost.process (output.data(), output.size(), 0, {BlockParameter::fromConstant (800.0f), BlockParameter::fromConstant (4.0f), BlockParameter::fromConstant (6.0f)});
    // Same frequency and Q with −6 dB instead of +6 dB, and the cut is expected to undo the boost
    // sample by sample within 1e-4.
    cut.process (output.data(), output.size(), 0, {BlockParameter::fromConstant (800.0f), BlockParameter::fromConstant (4.0f), BlockParameter::fromConstant (-6.0f)});
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (output[i], input[i], 1.0e-4f) << i;
}

TEST (BiquadFilter, PerFrameFrequencyWithConstantQUsesTheFirstFrame)
{
    // With a constant Q, a per-frame frequency must give exactly the output of a fixed 500 Hz, the
    // first frame's value, over the whole block.
    BiquadFilter swept, fixed;
    swept.init (1, 48000.0);
    fixed.init (1, 48000.0);
    std::vector<float> frequencies (256);
    for (size_t i = 0; i < frequencies.size(); ++i)
        frequencies[i] = 500.0f + 20.0f * static_cast<float> (i);

    auto a = TestSignals::noise (256), b = a;
    swept.process (a.data(), a.size(), 0, {BlockParameter::fromPerFrame (frequencies.data()), BlockParameter::fromConstant (0.0f), {}});
    fixed.process (b.data(), b.size(), 0, {BlockParameter::fromConstant (500.0f), BlockParameter::fromConstant (0.0f), {}});
    EXPECT_EQ (a, b);
}

TEST (BiquadFilter, PerFrameFrequencyAndQFollowTheControlInterval)
{
    BiquadFilter swept, stepped;
    swept.init (1, 48000.0);
    stepped.init (1, 48000.0);
    std::vector<float> frequencies (256), qs (256);
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        frequencies[i] = 500.0f + 20.0f * static_cast<float> (i);
        qs[i] = -3.0f + 0.05f * static_cast<float> (i);
    }

    auto a = TestSignals::noise (256), b = a;
    // With both frequency and Q per frame, the output must equal four 64-frame calls that each use
    // the values at their block's first frame, so coefficients follow a 64-frame control interval.
    swept.process (a.data(), a.size(), 0, frequencies.data(), qs.data(), nullptr);
    for (unsigned long start = 0; start < 256; start += 64)
        stepped.process (b.data() + start, 64, 0, {BlockParameter::fromConstant (frequencies[start]), BlockParameter::fromConstant (qs[start]), {}});
    EXPECT_EQ (a, b);
}

TEST (BiquadFilter, ChannelsKeepSeparateMemories)
{
    // Channel 1's constant 0.25 is processed between channel 0's calls, and the left output must
    // still equal a mono filter that never saw it.
    BiquadFilter stereo, mono;
    stereo.init (2, 48000.0);
    mono.init (1, 48000.0);
    const BiquadFilterParameters p{BlockParameter::fromConstant (300.0f), BlockParameter::fromConstant (0.0f), {}};
    auto left = TestSignals::noise (512), right = std::vector<float> (512, 0.25f), reference = left;
    for (int block = 0; block < 2; ++block)
    {
        stereo.process (left.data(), 256, 0, p);
        stereo.process (right.data(), 256, 1, p);
        mono.process (reference.data(), 256, 0, p);
        stereo.process (left.data() + 256, 256, 0, p);
        stereo.process (right.data() + 256, 256, 1, p);
        mono.process (reference.data() + 256, 256, 0, p);
    }
    EXPECT_EQ (left, reference);
}

TEST (BiquadFilter, LoweringTheOrderSilencesTheStagesThatStop)
{
    const BiquadFilterParameters p{BlockParameter::fromConstant (2000.0f), BlockParameter::fromConstant (0.0f), {}};
    BiquadFilter four (BiquadFilterType::LowPass, 4, 4), firstTwo (BiquadFilterType::LowPass, 2, 2), lastTwo (BiquadFilterType::LowPass, 2, 2);
    four.init (1, 48000.0);
    firstTwo.init (1, 48000.0);
    lastTwo.init (1, 48000.0);

    // Both filters see the same 300 frames, so the first two of four stages hold the same memories
    // as firstTwo.
    auto warmUp = TestSignals::noise (300), warmUpCopy = warmUp;
    four.process (warmUp.data(), warmUp.size(), 0, p);
    firstTwo.process (warmUpCopy.data(), warmUpCopy.size(), 0, p);

    // Dropping to order 2 and back to 4 is expected to restart stages 2 and 3 from silence, like
    // the fresh lastTwo cascaded after firstTwo.
    four.setOrder (2);
    four.setOrder (4);

    // Stages 0 and 1 keep their memories, stages 2 and 3 start from silence.
    auto a = TestSignals::noise (200), b = a;
    four.process (a.data(), a.size(), 0, p);
    firstTwo.process (b.data(), b.size(), 0, p);
    lastTwo.process (b.data(), b.size(), 0, p);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR (a[i], b[i], 1.0e-6f) << i;
}

TEST (BiquadFilter, RecoversFromNonFiniteInput)
{
    BiquadFilter filter (BiquadFilterType::LowPass, 4, 4);
    filter.init (1, 44100.0);
    // Four stages at a Q of −1.8 dB take a whole block of NaN, and the next noise block must come
    // out finite everywhere.
    const BiquadFilterParameters p{BlockParameter::fromConstant (1000.0f), BlockParameter::fromConstant (-1.8f), {}};
    std::vector<float> block (64, std::numeric_limits<float>::quiet_NaN());
    filter.process (block.data(), block.size(), 0, p);
    block = TestSignals::noise (64);
    filter.process (block.data(), block.size(), 0, p);
    for (float v : block)
        ASSERT_TRUE (std::isfinite (v));
}

TEST (BiquadFilter, ClearAndTypeChangeForgetTheSignal)
{
    const BiquadFilterParameters p{BlockParameter::fromConstant (1000.0f), BlockParameter::fromConstant (0.0f), {}};
    BiquadFilter filter;
    filter.init (1, 48000.0);
    auto block = TestSignals::noise (64);
    filter.process (block.data(), block.size(), 0, p);
    filter.clear();
    std::vector<float> silence (64, 0.0f);
    filter.process (silence.data(), silence.size(), 0, p);
    EXPECT_EQ (silence, std::vector<float> (64, 0.0f));

    block = TestSignals::noise (64);
    filter.process (block.data(), block.size(), 0, p);
    // Changing only the type after a signal must leave silence silent, so setType forgets the
    // memories just as clear does.
    filter.setType (BiquadFilterType::HighPass);
    filter.process (silence.data(), silence.size(), 0, p);
    EXPECT_EQ (silence, std::vector<float> (64, 0.0f));
}

TEST (BiquadFilter, RejectsMissingStatesAndOrdersBeyondItsCapacity)
{
    BiquadFilter filter (BiquadFilterType::LowPass, 2, 1);
    float sample = 0.0f;
    // Before init there are no channel states, so channel 0 already lies beyond the count; after
    // init with two channels, channel 2 does.
    EXPECT_DEATH (filter.process (&sample, 1, 0, nullptr, nullptr, nullptr), "beyond the channel count") << "process before init";
    filter.init (2, 48000.0);
    EXPECT_DEATH (filter.process (&sample, 1, 2, nullptr, nullptr, nullptr), "beyond the channel count");
    EXPECT_THROW (filter.setOrder (3), std::out_of_range);
    // Null pointers for all three parameters on a valid channel are expected not to throw.
    EXPECT_NO_THROW (filter.process (&sample, 1, 1, nullptr, nullptr, nullptr));
}
