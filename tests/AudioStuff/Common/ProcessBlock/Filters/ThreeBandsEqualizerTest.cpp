/*
 * Tests ThreeBandsEqualizer by setting it up with init (channel count, sample rate) and then
 * calling process on a block in place, with a channel index and five BlockParameters. The five
 * parameters are the low and high crossover frequencies and then the low, mid and high gains in
 * dB. After each process call, getLowBand, getMidBand and getHighBand return that call's band
 * signals, which the helpers read to measure one band on its own. Tone levels come from
 * TestSignals::steadyStateGainDb, which is given a callback that transforms a block in place.
 * Allocation counting wraps only process calls made after init.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"

#include "helpers/ScopedAllocationCounter.h"
#include "helpers/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Builds parameters in which every field is constant, in the order low crossover, high crossover,
// then low, mid and high gain; the gains default to 0 dB, which is the flat setting.
ThreeBandsEqualizerParameters constants (float lowHz, float highHz, float lowDb = 0.0f, float midDb = 0.0f, float highDb = 0.0f)
{
    return {BlockParameter::fromConstant (lowHz), BlockParameter::fromConstant (highHz), BlockParameter::fromConstant (lowDb),
            BlockParameter::fromConstant (midDb), BlockParameter::fromConstant (highDb)};
}

// Selects what levelDb measures: the equalizer's summed output, or one of the three band signals.
enum class Tap
{
    output,
    low,
    mid,
    high
};

// Processes channel 0 in place; for a band tap it then overwrites the block with that band's
// samples, so the measured level belongs to that band alone.
double levelDb (ThreeBandsEqualizer& eq, const ThreeBandsEqualizerParameters& p, Tap tap, double toneHz, double sampleRate)
{
    return TestSignals::steadyStateGainDb ([&] (float* block, unsigned long frames)
                                           {
                                                   eq.process (block, frames, 0, p);
                                                   // Both Tap::high and Tap::output fall through to the
                                                   // high band here, but the output tap never copies
                                                   // it.
                                                   const float* band = tap == Tap::low ? eq.getLowBand() : tap == Tap::mid ? eq.getMidBand() : eq.getHighBand();
                                                   if (tap != Tap::output)
                                                       std::copy (band, band + frames, block); },
                                           toneHz, sampleRate);
}

class ThreeBandsEqualizerAtRate : public ::testing::TestWithParam<double>
{
};
} // namespace

// Both crossovers sit at 1000 Hz, so the low and high bands each pass a 1000 Hz tone through four
// sections, giving 4 × -1.8 = -7.2 dB within 0.05 dB, at every sample rate below.
TEST_P (ThreeBandsEqualizerAtRate, CrossoverSitsAtItsFrequency)
{
    // At the crossover each of the four sections (Q 0.8128) gives -1.8 dB on both sides.
    ThreeBandsEqualizer eq;
    eq.init (1, GetParam());
    const auto p = constants (1000.0f, 1000.0f);
    EXPECT_NEAR (levelDb (eq, p, Tap::low, 1000.0, GetParam()), -7.2, 0.05);
    EXPECT_NEAR (levelDb (eq, p, Tap::high, 1000.0, GetParam()), -7.2, 0.05);
}

// Runs from 8 kHz, where 1000 Hz is a quarter of Nyquist, up to 384 kHz, where the crossover lies
// far below Nyquist.
INSTANTIATE_TEST_SUITE_P (SampleRates, ThreeBandsEqualizerAtRate, ::testing::Values (8000.0, 44100.0, 48000.0, 384000.0));

TEST (ThreeBandsEqualizer, OutputIsTheSumOfTheBands)
{
    ThreeBandsEqualizer eq;
    eq.init (2, 48000.0);
    auto block = TestSignals::noise (512);
    const auto input = block;
    eq.process (block.data(), block.size(), 1, constants (300.0f, 3000.0f));
    for (size_t i = 0; i < block.size(); ++i)
        ASSERT_EQ (block[i], (eq.getLowBand()[i] + eq.getMidBand()[i]) + eq.getHighBand()[i]) << i;
    // Rules out a pass-through output, which would also equal the input.
    EXPECT_NE (block, input);
}

TEST (ThreeBandsEqualizer, MinusSixtyDecibelLowAndMidBandsSilenceTheLowerSpectrum)
{
    // Measured against the flat setting, whose band sum has a small ripple of its own. Tones sit
    // well away from the high crossover, where the high band's skirt would add to the result.
    const auto flat = constants (300.0f, 3000.0f);
    const auto cut = constants (300.0f, 3000.0f, -60.0f, -60.0f, 0.0f);
    // 100 Hz lies in the low band and 600 Hz in the mid band, so both expect -60 dB; 15000 Hz lies
    // in the untouched high band and expects 0 dB.
    for (const double toneHz : {100.0, 600.0, 15000.0})
    {
        // Fresh equalizers for each tone, so no filter state from the previous tone carries over.
        ThreeBandsEqualizer flatEq, cutEq;
        flatEq.init (1, 44100.0);
        cutEq.init (1, 44100.0);
        // Subtracting the flat level cancels the flat setting's own ripple, leaving only the
        // effect of the gains.
        const double change = levelDb (cutEq, cut, Tap::output, toneHz, 44100.0) - levelDb (flatEq, flat, Tap::output, toneHz, 44100.0);
        EXPECT_NEAR (change, toneHz < 3000.0 ? -60.0 : 0.0, 0.05) << toneHz;
    }
}

// After a DC warm-up, a 256-frame call ramps the low gain from 0 to -60 dB and the low crossover
// from 200 to 2750 Hz; the reference gets the same gains with the crossover held at 200 Hz.
TEST (ThreeBandsEqualizer, GainsFollowEveryFrameButCrossoversOnlyTheFirst)
{
    ThreeBandsEqualizer eq, reference;
    eq.init (1, 48000.0);
    reference.init (1, 48000.0);
    // Both equalizers get the same control interval, so any parameter updates happen at the same
    // frames in both.
    eq.setControlInterval (64);
    reference.setControlInterval (64);

    // DC settles in the low band at 0 dB.
    std::vector<float> dc (4096, 1.0f);
    // Four 4096-frame DC blocks through each equalizer, so both reach the same settled state
    // before the measured call.
    for (int i = 0; i < 4; ++i)
    {
        // Process works in place, so a fresh copy of the DC block is taken before each call.
        auto warmUp = dc;
        eq.process (warmUp.data(), warmUp.size(), 0, constants (200.0f, 2000.0f));
        warmUp = dc;
        reference.process (warmUp.data(), warmUp.size(), 0, constants (200.0f, 2000.0f));
    }

    std::vector<float> lowGain (256), lowFrequency (256), block (256, 1.0f), expected (256, 1.0f);
    for (size_t i = 0; i < lowGain.size(); ++i)
    {
        lowGain[i] = -60.0f * static_cast<float> (i) / 255.0f;
        lowFrequency[i] = 200.0f + 10.0f * static_cast<float> (i);
    }
    auto p = constants (200.0f, 2000.0f);
    p.lowGain = BlockParameter::fromPerFrame (lowGain.data());
    p.lowFrequency = BlockParameter::fromPerFrame (lowFrequency.data());
    // Here lowFrequency[0] is 200 Hz, and the last frame asks for 200 + 10 × 255 = 2750 Hz.
    eq.process (block.data(), block.size(), 0, p);

    p.lowFrequency = BlockParameter::fromConstant (200.0f);
    reference.process (expected.data(), expected.size(), 0, p);
    // Bit-for-bit equality with the fixed-crossover reference shows that only the first frame's
    // crossover value takes effect.
    EXPECT_EQ (block, expected) << "the crossover sweep must not act inside the call";

    // DC sits wholly in the low band, so each output frame is the linear low gain of that frame;
    // at frame 255 this is 10^(-60/20) = 0.001, within 2e-3.
    for (size_t i = 0; i < block.size(); ++i)
        ASSERT_NEAR (block[i], std::pow (10.0f, lowGain[i] / 20.0f), 2.0e-3f) << i;
}

TEST (ThreeBandsEqualizer, ClearedEqualizerTurnsSilenceIntoSilence)
{
    ThreeBandsEqualizer eq;
    eq.init (2, 48000.0);
    auto block = TestSignals::noise (256);
    eq.process (block.data(), block.size(), 0, constants (300.0f, 3000.0f, 6.0f, 6.0f, 6.0f));
    // Noise was processed with +6 dB gains to load the filters; after clear, zeros in must give
    // exact zeros out, with no ringing left from that state.
    eq.clear();
    std::vector<float> silence (256, 0.0f);
    eq.process (silence.data(), silence.size(), 0, constants (300.0f, 3000.0f, 6.0f, 6.0f, 6.0f));
    EXPECT_EQ (silence, std::vector<float> (256, 0.0f));
}

TEST (ThreeBandsEqualizer, CrossedCrossoversEmptyTheMidBand)
{
    ThreeBandsEqualizer eq;
    eq.init (1, 48000.0);
    // The low crossover (5000 Hz) is set above the high one (500 Hz); a 1600 Hz tone between them
    // must leave the mid band finite and below -40 dB.
    const auto p = constants (5000.0f, 500.0f);
    const double mid = levelDb (eq, p, Tap::mid, 1600.0, 48000.0);
    EXPECT_TRUE (std::isfinite (mid));
    EXPECT_LT (mid, -40.0);
}

TEST (ThreeBandsEqualizer, ProcessingAllocatesNothing)
{
    ThreeBandsEqualizer eq;
    eq.init (2, 44100.0);
    eq.setControlInterval (64);
    std::vector<float> frequencies (512, 400.0f), gains (512, -6.0f), block = TestSignals::noise (512);
    // Low crossover and low and high gains are per-frame arrays and the others are constants, so
    // both kinds of parameter are exercised.
    const ThreeBandsEqualizerParameters p{BlockParameter::fromPerFrame (frequencies.data()), BlockParameter::fromConstant (4000.0f),
                                          BlockParameter::fromPerFrame (gains.data()), BlockParameter::fromConstant (3.0f),
                                          BlockParameter::fromPerFrame (gains.data())};

    // The counter starts after init, so only the 100 × 2 process calls are counted, and they must
    // neither allocate nor free.
    ScopedAllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        for (unsigned long channel = 0; channel < 2; ++channel)
            eq.process (block.data(), block.size(), channel, p);
    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}
