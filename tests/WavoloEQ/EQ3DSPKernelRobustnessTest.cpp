/*
 * Stress-tests the kernel through the fixture under conditions a host can produce. One suite runs
 * it at several sample rates, channel counts and slice sizes and checks that every output sample
 * stays finite. Another checks that processing allocates nothing while the LFO routing changes. A
 * third changes parameters from two threads while slices are processed. Each test first calls
 * animate so that both LFOs swing the crossovers at full depth, then feeds a sine and processes
 * buses 0 to 2 through runSlice or run.
 */
#include "EQ3KernelFixture.h"
#include "helpers/ScopedAllocationCounter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <cmath>
#include <thread>

using namespace EQ3Parameter;

namespace
{
/** Both LFOs running at full depth on the crossovers and gains. */
void animate (EQ3KernelFixture& host)
{
    // LFO A is left free-running, since setLfo defaults to free, and swings the low crossover at
    // 100 percent.
    host.setLfo (lfoAIndices, Destination::lowFrequency, 100.0f);
    host.kernel.setParameter (LfoAFreeRate, 10.0f);
    host.kernel.setParameter (LfoAType, valueOf (Lfo::Shape::SampleAndHold));
    // LFO B is synced, so its rate follows the tempo set below, and only while the transport
    // plays.
    host.setLfo (lfoBIndices, Destination::highFrequency, 100.0f, SyncMode::synced);
    host.kernel.setParameter (LfoBType, valueOf (Lfo::Shape::Square));
    host.kernel.setParameter (LfoBPhase, -90.0f);
    host.kernel.musicalContext.tempo = 140.0;
    host.kernel.transportState.isPlaying = true;
}

// Scans the first `frames` samples of both channels on all three output buses and stops at the
// first NaN or infinity. `frames` must not exceed maxFrames (8192), the length of each channel
// vector.
bool allFinite (const EQ3KernelFixture& host, unsigned long frames)
{
    for (const auto& bus : host.output)
        for (const auto& channel : bus)
            for (unsigned long i = 0; i < frames; ++i)
                if (! std::isfinite (channel[i]))
                    return false;
    return true;
}
} // namespace

struct FormatCase
{
    double sampleRate;
    int channels;
    // These are the frames per runSlice call, and run shortens the last slice. For example, 8192
    // frames in slices of 17 give 481 slices of 17 and one of 15.
    unsigned long sliceFrames;
};

/** Names the case in test output. */
inline void PrintTo (const FormatCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, " << c.channels << " channels, slices of " << c.sliceFrames;
}

class EQ3KernelFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (EQ3KernelFormats, ProduceFiniteOutputFromFiniteInput)
{
    const auto& c = GetParam();
    EQ3KernelFixture host (c.sampleRate, c.channels);
    animate (host);
    // Routing the mid band to a second bus makes more than one output bus carry signal, and +24 dB
    // on the high band pushes the gain to an extreme.
    host.kernel.setParameter (OutputMid, valueOf (BandOutput::output2));
    host.kernel.setParameter (GainHigh, 24.0f);
    // The sine is computed at the case's own rate, so 997 Hz stays below Nyquist even at 8000 Hz.
    host.feedSine (997.0f, c.sampleRate);

    // The four rounds reprocess the same 8192 input frames, so filter and LFO state carry over
    // between rounds. A failure reports its round.
    for (int round = 0; round < 4; ++round)
    {
        host.run (8192, c.sliceFrames);
        ASSERT_TRUE (allFinite (host, 8192)) << "round " << round;
    }
}

// Each rate from 8 kHz to 384 kHz is paired with single-frame slices or 4096-frame slices, and
// 44.1 kHz is also paired with an odd size of 17.
INSTANTIATE_TEST_SUITE_P (Formats, EQ3KernelFormats,
                          ::testing::Values (FormatCase{8000.0, 1, 1}, FormatCase{8000.0, 2, 4096},
                                             FormatCase{44100.0, 2, 17}, FormatCase{44100.0, 1, 4096},
                                             FormatCase{384000.0, 2, 1}, FormatCase{384000.0, 1, 4096}));

TEST (EQ3KernelAllocation, ProcessingAllocatesNothing)
{
    EQ3KernelFixture host;
    animate (host);
    host.feedSine (440.0f);

    // Construction, animate and feedSine are not counted. Only the slices and parameter changes
    // inside the loop are.
    ScopedAllocationCounter counter; // from the very first slice on
    for (int slice = 0; slice < 1000; ++slice)
    {
        // Every destination of both LFOs in turn, synced and free, while the transport plays.
        if (slice % 40 == 0)
        {
            // (slice / 40) runs from 0 to 24, so LFO A passes through all eight destinations, LFO
            // B through its six, and the sync mode toggles every 40 slices.
            host.kernel.setParameter (LfoADestination, static_cast<float> ((slice / 40) % 8));
            host.kernel.setParameter (LfoBDestination, static_cast<float> ((slice / 40) % 6));
            host.kernel.setParameter (LfoBSyncMode, static_cast<float> ((slice / 40) % 2));
        }
        // Advancing the beat position by 0.01 per slice gives the synced LFO B a moving position
        // to follow.
        host.kernel.musicalContext.beatPosition = slice * 0.01;
        // Starts cycle through 0 to 3840 in steps of 256, so only the first 4096 frames are
        // processed. The rest of the output stays at the zeros the constructor wrote.
        host.runSlice (static_cast<unsigned long> (slice % 16) * 256, 256);
    }
    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_TRUE (allFinite (host, EQ3KernelFixture::maxFrames));
}

// Two threads change parameters while the test thread processes slices, as a host's automation
// and message threads do; scripts/test.sh runs this under ThreadSanitizer.
TEST (EQ3KernelThreading, ParametersChangeWhileSlicesAreProcessed)
{
    EQ3KernelFixture host;
    animate (host);
    host.feedSine (440.0f);

    // The flag stops both writer loops once the test thread has finished its slices.
    std::atomic<bool> running{true};
    std::thread automation ([&]
                            {
        for (int i = 0; running.load(); ++i)
        {
            // i % 84 - 60 sweeps the low gain from -60 to +23 dB.
            host.kernel.setParameter (GainLow, static_cast<float> (i % 84) - 60.0f);
            // The low crossover steps from 50 to 540 Hz in steps of 10 Hz.
            host.kernel.setParameter (LowFrequency, 50.0f + static_cast<float> (i % 50) * 10.0f);
            host.kernel.setParameter (OutputHigh, static_cast<float> (i % 3));
            host.kernel.setParameter (LfoADestination, static_cast<float> (i % 8));
            host.kernel.setParameter (LfoASyncRate, static_cast<float> (i % 18));
        } });
    std::thread editor ([&]
                        {
        for (int i = 0; running.load(); ++i)
        {
            host.kernel.setParameter (MuteMid, static_cast<float> (i % 2));
            host.kernel.setParameter (LfoBType, static_cast<float> (i % 6));
            host.kernel.setParameter (LfoBSyncMode, static_cast<float> (i % 2));
            host.kernel.setParameter (LfoBDestination, static_cast<float> (i % 6));
            (void) host.kernel.getParameter (GainLow);
            (void) std::atomic_ref<float> (host.kernel.feedbackSlots[LfoAMeter][0]).load (std::memory_order_relaxed);
            // Every hundredth iteration asks the kernel to clear its state in the middle of
            // processing.
            if (i % 100 == 0)
                host.kernel.requestClear();
        } });

    for (int slice = 0; slice < 400; ++slice)
        host.runSlice (static_cast<unsigned long> (slice % 8) * 512, 512);

    // Both threads are joined before the output is checked, so no parameter write overlaps the
    // final scan.
    running.store (false);
    automation.join();
    editor.join();
    EXPECT_TRUE (allFinite (host, EQ3KernelFixture::maxFrames));
}
