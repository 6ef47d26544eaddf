/*
 * Drives the three-band kernel through its test fixture and checks what reaches its three output
 * buses and feedback slots. The tests cover a match against a standalone ThreeBandsEqualizer, the
 * mute ramp, band routing to auxiliary buses, and LFOs on gains, crossovers and the other LFO.
 * They also cover crossover limits at a low sample rate and the LFO meters. track runs repeated
 * slices from frame 0 and records the range and change count of the first value of a bound
 * modulation buffer.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"
#include "EQ3KernelFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>

using namespace EQ3Parameter;

TEST (EQ3KernelProcess, DefaultsGiveTheSumOfTheThreeBands)
{
    EQ3KernelFixture host;
    host.feedSine (440.0f);
    // Reversing channel 1 gives the two channels different content, so a channel mix-up inside the
    // kernel would show.
    std::reverse (host.input[1].begin(), host.input[1].end());
    host.run (4096, 512);

    ThreeBandsEqualizer reference;
    // The reference must use the same channel count, rate and control interval as the kernel for
    // the 1e-3 match to hold.
    reference.init (2, 44100.0);
    reference.setControlInterval (64);
    for (std::size_t c = 0; c < 2; ++c)
    {
        auto expected = host.input[c];
        for (unsigned long start = 0; start < 4096; start += 512)
            reference.process (expected.data() + start, 512, c, {BlockParameter::fromConstant (250.0f), BlockParameter::fromConstant (2500.0f), {}, {}, {}});

        for (std::size_t i = 0; i < 4096; ++i)
        {
            ASSERT_NEAR (host.output[0][c][i], expected[i], 1.0e-3f) << "channel " << c << " frame " << i;
            // With default routing every band goes to bus 0, so the auxiliary buses must stay
            // exactly silent.
            ASSERT_EQ (host.output[1][c][i], 0.0f);
            ASSERT_EQ (host.output[2][c][i], 0.0f);
        }
    }
}

TEST (EQ3KernelProcess, MutingTheMidBandFadesItOutOverOneRamp)
{
    // With the mid band routed to bus 1, the main output is low + high and bus 1 is the mid band.
    EQ3KernelFixture routed;
    routed.kernel.setParameter (OutputMid, valueOf (BandOutput::output2));
    routed.feedSine (1000.0f);
    // The routed host splits the same signal so that bus 0 plus bus 1 rebuilds the unmuted mix,
    // giving the reference for the fade.
    routed.run (2048, 2048, 1);

    EQ3KernelFixture muted;
    muted.kernel.setParameter (MuteMid, 1.0f);
    muted.feedSine (1000.0f);
    // Short 100-frame slices check that the fade carries on across slice boundaries.
    muted.run (2048, 100);

    for (std::size_t i = 0; i < 2048; ++i)
    {
        // Linear fade of the mid band reaching zero at frame 881; at frame 440 the mid band still
        // adds about 0.50 of itself.
        const auto gain = std::max (0.0f, 1.0f - static_cast<float> (i) / 881.0f);
        ASSERT_NEAR (muted.output[0][0][i], routed.output[0][0][i] + routed.output[1][0][i] * gain, 1.0e-5f) << "frame " << i;
    }
}

TEST (EQ3KernelProcess, ABandRoutedToAnAuxiliaryBusIgnoresItsMute)
{
    EQ3KernelFixture highOnBus1;
    highOnBus1.kernel.setParameter (OutputHigh, valueOf (BandOutput::output2));
    highOnBus1.kernel.setParameter (MuteHigh, 1.0f);

    EQ3KernelFixture lowAndMidOnBus2;
    lowAndMidOnBus2.kernel.setParameter (OutputLow, valueOf (BandOutput::output3));
    lowAndMidOnBus2.kernel.setParameter (OutputMid, valueOf (BandOutput::output3));

    for (auto* host : {&highOnBus1, &lowAndMidOnBus2})
    {
        host->feedSine (3000.0f);
        host->run (2048, 256);
    }

    for (std::size_t c = 0; c < 2; ++c)
    {
        // Exact equality: the high band on bus 1 of the first host is unaffected by its mute and
        // must equal the second host's main bus, where high sits alone. Low plus mid must match in
        // the other direction.
        EXPECT_EQ (highOnBus1.output[1][c], lowAndMidOnBus2.output[0][c]);
        EXPECT_EQ (highOnBus1.output[0][c], lowAndMidOnBus2.output[2][c]);
        EXPECT_EQ (highOnBus1.output[2][c], std::vector<float> (EQ3KernelFixture::maxFrames, 0.0f));
    }
}

TEST (EQ3KernelProcess, AnLfoOnABandGainMovesThatBandAlone)
{
    // With each band on the bus of its own index, the bus of the band whose gain moves is the only
    // one to change.
    const auto render = [] (Destination destination)
    {
        auto host = std::make_unique<EQ3KernelFixture>();
        host->kernel.setParameter (OutputMid, valueOf (BandOutput::output2));
        host->kernel.setParameter (OutputHigh, valueOf (BandOutput::output3));
        host->setLfo (lfoAIndices, destination, 100.0f);
        host->feedSine (1000.0f);
        host->run (4096, 512);
        return host;
    };
    const auto still = render (Destination::none);

    const Destination gains[] = {Destination::lowGain, Destination::midGain, Destination::highGain};
    for (std::size_t band = 0; band < 3; ++band)
    {
        const auto moved = render (gains[band]);
        for (std::size_t bus = 0; bus < 3; ++bus)
            EXPECT_EQ (moved->output[bus][0] == still->output[bus][0], bus != band) << "band " << band << ", bus " << bus;
    }
}

//==============================================================================
namespace
{
struct Range
{
    // The extreme start values let the first sample replace both bounds.
    float lowest = 1.0e30f;
    float highest = -1.0e30f;
    // Counts slices whose first value differs from the one after the previous slice.
    int changes = 0;
};

/** Runs `slices` slices of `frames` frames and tracks the first frame of a destination's buffer. */
Range track (EQ3KernelFixture& host, const float* buffer, int slices, unsigned long frames)
{
    Range range;
    // Read before the first slice, so a change in the first slice is counted too.
    auto previous = buffer[0];
    for (int i = 0; i < slices; ++i)
    {
        // Every slice starts at frame 0, so buffer[0] is the first modulation value of each slice.
        host.runSlice (0, frames);
        range.lowest = std::min (range.lowest, buffer[0]);
        range.highest = std::max (range.highest, buffer[0]);
        range.changes += buffer[0] != previous ? 1 : 0;
        previous = buffer[0];
    }
    return range;
}
} // namespace

struct SwingCase
{
    float crossoverHz;
    float lowest;
    float highest;
};

/** Names the case in test output. */
inline void PrintTo (const SwingCase& c, std::ostream* os)
{
    *os << c.crossoverHz << " Hz";
}

class EQ3KernelSwing : public ::testing::TestWithParam<SwingCase>
{
};

TEST_P (EQ3KernelSwing, LfoAOnTheLowCrossoverSwingsThirtySemitonesWithinTheLimits)
{
    EQ3KernelFixture host;
    host.kernel.setParameter (LowFrequency, GetParam().crossoverHz);
    host.setLfo (lfoAIndices, Destination::lowFrequency, 100.0f);
    host.run (1024, 512); // past the ramps

    const auto range = track (host, host.boundBuffer (0, Destination::lowFrequency), 200, 441); // two cycles at 1 Hz
    // Tolerance is 1% of each bound; the 18000 Hz case tops out at 18000, and the 50 Hz case
    // bottoms out at 20 Hz, while 1000 Hz reaches 176.78 and 5656.85.
    EXPECT_NEAR (range.lowest, GetParam().lowest, GetParam().lowest * 0.01f);
    EXPECT_NEAR (range.highest, GetParam().highest, GetParam().highest * 0.01f);
}

// 2^(30/12) = 5.6569
INSTANTIATE_TEST_SUITE_P (Crossovers, EQ3KernelSwing,
                          ::testing::Values (SwingCase{1000.0f, 176.78f, 5656.85f},
                                             SwingCase{18000.0f, 3181.98f, 18000.0f},
                                             SwingCase{50.0f, 20.0f, 282.84f}));

TEST (EQ3KernelProcess, LfoAOnTheSecondLfosRateMovesItTwelveSemitones)
{
    EQ3KernelFixture host;
    host.setLfo (lfoAIndices, Destination::lfoBRate, 30.0f);
    host.setLfo (lfoBIndices, Destination::none, 0.0f);

    const auto range = track (host, host.boundBuffer (0, Destination::lfoBRate), 200, 441);
    // Amount 30 gives a factor of 0.5 to 2.0, an octave each way; more than 190 changes in 200
    // slices shows it updates almost every slice.
    EXPECT_NEAR (range.lowest, 0.5f, 0.01f);
    EXPECT_NEAR (range.highest, 2.0f, 0.02f);
    EXPECT_GT (range.changes, 190);
}

TEST (EQ3KernelProcess, ALowSampleRateLimitsTheCrossovers)
{
    EQ3KernelFixture host (32000.0);
    host.kernel.setParameter (LowFrequency, 18000.0f);
    host.kernel.setParameter (HighFrequency, 18000.0f);
    host.run (2048, 1024);
    // At 32000 Hz both crossovers set to 18000 come out at the same limit below the 16000 Hz
    // Nyquist frequency, compared exactly.
    EXPECT_EQ (host.boundBuffer (0, Destination::lowFrequency)[0], 15238.0f);
    EXPECT_EQ (host.boundBuffer (0, Destination::highFrequency)[0], 15238.0f);
    // What the renderer's plot reads: the crossovers the filters took.
    EXPECT_EQ (host.kernel.getLowCrossoverHz(), 15238.0f);
    EXPECT_EQ (host.kernel.getHighCrossoverHz(), 15238.0f);
}

TEST (EQ3KernelProcess, MetersHoldTheFirstLfoValueOfTheSliceOverAHundred)
{
    EQ3KernelFixture host;
    host.setLfo (lfoAIndices, Destination::lowGain, 100.0f); // 0 dB + output x 0.2
    host.setLfo (lfoBIndices, Destination::midGain, 60.0f);
    host.kernel.setParameter (LfoBPhase, 90.0f);

    for (int slice = 0; slice < 30; ++slice)
    {
        host.runSlice (0, 512);
        // The gain buffers hold the last channel processed, channel 1.
        ASSERT_NEAR (host.kernel.feedbackSlots[LfoAMeter][1], host.boundBuffer (0, Destination::lowGain)[0] / 0.2f / 100.0f, 1.0e-5f);
        ASSERT_NEAR (host.kernel.feedbackSlots[LfoBMeter][1], host.boundBuffer (1, Destination::midGain)[0] / 0.2f / 100.0f, 1.0e-5f);
        ASSERT_LE (std::abs (host.kernel.feedbackSlots[LfoAMeter][0]), 1.0f);
    }
    // With LFO B's phase at 90 the two channel meters hold different values.
    EXPECT_NE (host.kernel.feedbackSlots[LfoBMeter][0], host.kernel.feedbackSlots[LfoBMeter][1]); // stereo phase
}

TEST (EQ3KernelProcess, AnLfoAtZeroAmountRunsWhenTheOtherLfoDrivesItsAmount)
{
    // LFO B's own amount is 0, so on its own it would idle; LFO A on "Lfo2Amount" lifts it.
    EQ3KernelFixture host;
    host.setLfo (lfoAIndices, Destination::lfoBAmount, 100.0f);
    host.setLfo (lfoBIndices, Destination::midGain, 0.0f);
    host.kernel.setParameter (LfoBFreeRate, 5.0f);

    Range meter;
    for (int slice = 0; slice < 100; ++slice)
    {
        host.runSlice (0, 441);
        meter.lowest = std::min (meter.lowest, host.kernel.feedbackSlots[LfoBMeter][0]);
        meter.highest = std::max (meter.highest, host.kernel.feedbackSlots[LfoBMeter][0]);
    }
    // Crossing both thresholds over 100 slices shows LFO B moving although its own amount is 0.
    EXPECT_LT (meter.lowest, -0.1f);
    EXPECT_GT (meter.highest, 0.1f);
}
