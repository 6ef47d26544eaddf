/*
 * Tests Lfo, which setUp configures with init at 48 kHz and then shape, mode and sync length. For
 * each host block, processContext takes the musical context, the transport state and a frame
 * offset, and process is then called for channel 0 and, in stereo, channel 1. Process takes
 * LfoParameters (rate, offset percent, stereo phase and amount percent, each of which may be null)
 * plus an optional trigger array. Besides checking shape values against time, tests compare
 * variants bit for bit: free against retrigger sample and hold, skip against process, and stereo
 * split across a shared side chain against a whole call. Tests that compare random draws seed
 * getRandomSource identically before each block.
 */
#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include "helpers/ScopedAllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
constexpr double lfoSampleRate = 48000.0;
// 480 frames is 10 ms at 48 kHz, and the beat position advances by 480 / 24000 = 0.02 beats per
// block.
constexpr unsigned long blockSize = 480;
constexpr double framesPerBeatAt120 = 24000.0; // 2 beats per second at 48 kHz

/** Drives an LFO the way the kernel does: processContext with the host position of each block,
    then channel 0 and (for stereo) channel 1. */
struct LfoRun
{
    // Both vectors span the whole run; right stays all zeros for a mono run.
    std::vector<float> left, right;
};

// Splits the run into blockSize chunks, the last one shorter; each chunk's beat position is
// startBeat + start / 24000, so the chunk at start 480 sits 0.02 beats later.
LfoRun run (Lfo& lfo, unsigned long frames, int channels, double startBeat, bool playing, float rateHz = 1.0f, float phase = 0.0f,
            float offsetPercent = 0.0f, const float* amountPercent = nullptr)
{
    LfoRun result{std::vector<float> (frames), std::vector<float> (frames)};
    // Parameter arrays are blockSize long, which covers any chunk, including the shorter last one.
    const std::vector<float> rate (blockSize, rateHz), phases (blockSize, phase), offsets (blockSize, offsetPercent);
    for (unsigned long start = 0; start < frames; start += blockSize)
    {
        const auto n = std::min (blockSize, frames - start);
        MusicalContextStruct context;
        context.tempo = 120.0;
        context.beatPosition = startBeat + static_cast<double> (start) / framesPerBeatAt120;
        TransportStateStruct transport;
        transport.isPlaying = playing;
        lfo.processContext (context, transport, 0);
        // The stereo phase pointer is null when phase is 0, so the default-phase path is the one
        // tested; rate and offsets are always given, and amount only when the caller passes it.
        const Lfo::LfoParameters p{rate.data(), offsets.data(), phase != 0.0f ? phases.data() : nullptr, amountPercent};
        lfo.process (result.left.data() + start, n, 0, p, nullptr);
        if (channels > 1)
            lfo.process (result.right.data() + start, n, 1, p, nullptr);
    }
    return result;
}

// Sync length defaults to 0.25, which the synced shape tests treat as one beat per cycle.
void setUp (Lfo& lfo, Lfo::Shape shape, Lfo::Mode mode, int channels = 2, float syncLength = 0.25f)
{
    lfo.init (channels, lfoSampleRate);
    lfo.setShape (shape);
    lfo.setMode (mode);
    lfo.setSyncLength (syncLength);
}

/** processContext on every LFO for block `block` of blockSize frames from the song start. */
void startBlock (std::initializer_list<Lfo*> lfos, int block, bool playing)
{
    MusicalContextStruct context;
    // Block 10, for example, starts at beat 10 × 480 / 24000 = 0.2; tempo is left at its default.
    context.beatPosition = block * static_cast<double> (blockSize) / framesPerBeatAt120;
    TransportStateStruct transport;
    transport.isPlaying = playing;
    for (auto* lfo : lfos)
        lfo->processContext (context, transport, 0);
}

// Circular difference of two phases in cycles, in -0.5..0.5.
double cycleDistance (double a, double b)
{
    // fmod keeps the sign of a - b, so d lies in (-1, 1) before folding; for a = 0.1 and b = 0.9,
    // fmod gives -0.8, which folds to 0.2.
    double d = std::fmod (a - b, 1.0);
    if (d > 0.5)
        d -= 1.0;
    if (d < -0.5)
        d += 1.0;
    return d;
}

//==============================================================================
struct ShapeCase
{
    const char* name;
    Lfo::Shape shape;
    Lfo::Mode mode;
    // Expected values at frames 0, q, 2q and 3q, where q is a quarter of a cycle.
    std::array<float, 4> atQuarterCycles; // at 0, 1/4, 1/2 and 3/4 of a cycle
};

class LfoShapes : public ::testing::TestWithParam<ShapeCase>
{
};
} // namespace

TEST_P (LfoShapes, TakeTheirValuesAtQuarterCycles)
{
    // 1 Hz free, or one beat per cycle at 120 bpm (2 Hz) synced from song position 0.
    const auto& c = GetParam();
    Lfo lfo;
    setUp (lfo, c.shape, c.mode, 1);
    const bool synced = c.mode == Lfo::Mode::Synced;
    // At 1 Hz free, a cycle is 48000 frames, so a quarter is 12000; at 120 bpm synced, a cycle is
    // 24000 frames, so a quarter is 6000.
    const unsigned long quarter = synced ? 6000 : 12000;
    // 4q + 1 frames, so the late index 3q + 1 still exists.
    const auto out = run (lfo, 4 * quarter + 1, 1, 0.0, synced).left;
    // The free phase accumulates in single precision and may reach a quarter point one frame late.
    const unsigned long lateness = synced ? 0 : 1;
    for (unsigned long k = 0; k < 4; ++k)
        EXPECT_NEAR (out[k * quarter + (k > 0 ? lateness : 0)], c.atQuarterCycles[k], 1.0e-3f) << "quarter " << k;
}

INSTANTIATE_TEST_SUITE_P (
    Lfo, LfoShapes,
    ::testing::Values (ShapeCase{"FreeSine", Lfo::Shape::Sine, Lfo::Mode::Free, {-1, 0, 1, 0}},
                       ShapeCase{"FreeTriangle", Lfo::Shape::Triangle, Lfo::Mode::Free, {-1, 0, 1, 0}},
                       ShapeCase{"FreeSawUp", Lfo::Shape::SawUp, Lfo::Mode::Free, {-1, -0.5f, 0, 0.5f}},
                       ShapeCase{"FreeSawDown", Lfo::Shape::SawDown, Lfo::Mode::Free, {1, 0.5f, 0, -0.5f}},
                       ShapeCase{"FreeSquare", Lfo::Shape::Square, Lfo::Mode::Free, {1, 1, -1, -1}},
                       ShapeCase{"SyncedSine", Lfo::Shape::Sine, Lfo::Mode::Synced, {0, 1, 0, -1}},
                       ShapeCase{"SyncedTriangle", Lfo::Shape::Triangle, Lfo::Mode::Synced, {0, 1, 0, -1}},
                       ShapeCase{"SyncedSawUp", Lfo::Shape::SawUp, Lfo::Mode::Synced, {-1, -0.5f, 0, 0.5f}},
                       ShapeCase{"SyncedSawDown", Lfo::Shape::SawDown, Lfo::Mode::Synced, {1, 0.5f, 0, -0.5f}},
                       ShapeCase{"SyncedSquare", Lfo::Shape::Square, Lfo::Mode::Synced, {1, 1, 1, -1}}),
    [] (const auto& info)
    { return std::string (info.param.name); });

TEST (Lfo, FreeSquareAt1HzHoldsEachHalfFor24000Frames)
{
    // The free phase accumulates in single precision, so an edge that falls exactly on a frame may
    // land one frame late; every other frame is exact.
    Lfo lfo;
    setUp (lfo, Lfo::Shape::Square, Lfo::Mode::Free, 1);
    // 96000 frames is two cycles at 1 Hz: +1 for frames 0 to 23999, -1 up to 47999, and so on;
    // frames exactly on an edge are skipped except frame 0.
    const auto out = run (lfo, 96000, 1, 0.0, false).left;
    for (unsigned long i = 0; i < out.size(); ++i)
    {
        if (i % 24000 != 0 || i == 0)
        {
            ASSERT_EQ (out[i], (i / 24000) % 2 == 0 ? 1.0f : -1.0f) << i;
        }
    }
}

TEST (Lfo, FreeRateIsLimitedTo80HzAndAtLeast0Point01Hz)
{
    for (const auto& [requested, expected] : {std::pair{200.0f, 80.0f}, std::pair{0.001f, 0.01f}, std::pair{5.0f, 5.0f}})
    {
        Lfo lfo;
        setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Free, 1);
        const auto out = run (lfo, 100, 1, 0.0, false, requested).left;
        // A saw up rises by 2 per cycle.
        EXPECT_NEAR ((out[99] - out[0]) / 2.0f / 99.0f * lfoSampleRate, expected, expected * 1.0e-3f) << requested;
    }
}

TEST (Lfo, SyncedSawSpansOneBeatAndRestartsOnTheBeat)
{
    // 120 bpm, one beat per cycle: 24000 frames at 48 kHz, restarting wherever the host is.
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    const auto out = run (lfo, 72000, 1, 0.0, true).left;
    for (unsigned long i = 0; i < out.size(); ++i)
        ASSERT_NEAR (out[i], -1.0f + 2.0f * static_cast<float> (i % 24000) / 24000.0f, 2.0e-4f) << i;

    Lfo joined;
    setUp (joined, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    // Joins at beat 7.5, so frame 0 is mid-cycle (0), and frame 12000 reaches beat 8, where a new
    // cycle starts at -1.
    const auto fromMidBeat = run (joined, 12001, 1, 7.5, true).left;
    EXPECT_NEAR (fromMidBeat[0], 0.0f, 1.0e-4f);
    EXPECT_NEAR (fromMidBeat[12000], -1.0f, 1.0e-4f) << "the next beat starts a new cycle";
}

TEST (Lfo, SyncedPositionAddsTheSliceOffsetAndIgnoresTheNumerator)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    MusicalContextStruct context;
    context.tempo = 120.0;
    context.timeSignatureNumerator = 7.0;
    context.beatPosition = 2.0;
    TransportStateStruct transport;
    transport.isPlaying = true;
    // At 120 bpm, 12000 frames is half a beat, so the position is beat 2.5, which is mid-cycle for
    // the saw (0), whatever the numerator.
    lfo.processContext (context, transport, 12000); // half a beat into the host block
    float out = 0.0f;
    // Empty LfoParameters leave every parameter pointer null.
    lfo.process (&out, 1, 0, {}, nullptr);
    EXPECT_NEAR (out, 0.0f, 1.0e-4f);
}

TEST (Lfo, SyncedPositionsAreReducedToTheCycleInDoublePrecision)
{
    // Half a beat past a whole number of beats is mid-cycle, however far from the song start.
    for (const double beats : {0.0, 1.0e6, 1.0e12})
    {
        Lfo lfo;
        setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
        EXPECT_NEAR (run (lfo, 1, 1, beats + 0.5, true).left[0], 0.0f, 1.0e-4f) << beats;
    }

    // A position or tempo beyond the range of a float still gives values within the shape's range.
    for (const auto& [position, tempo] : {std::pair{1.0e39, 120.0}, {-1.0e39, 120.0}, {0.0, 1.0e39}, {0.0, 1.0e-300}})
    {
        Lfo lfo;
        setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
        MusicalContextStruct context;
        context.tempo = tempo;
        context.beatPosition = position;
        TransportStateStruct transport;
        transport.isPlaying = true;
        lfo.processContext (context, transport, 0);
        std::vector<float> out (blockSize);
        lfo.process (out.data(), blockSize, 0, {}, nullptr);

        // Only the range is checked for these extreme inputs, not a particular value.
        for (const auto value : out)
            ASSERT_TRUE (std::abs (value) <= 1.0f) << "position " << position << ", tempo " << tempo << ": " << value;
    }
}

TEST (Lfo, SyncedOffsetOfHalfACycleStartsTheCycleHalfACycleEarlier)
{
    Lfo plain;
    setUp (plain, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    Lfo offset;
    setUp (offset, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    const auto a = run (plain, 48000, 1, 0.0, true).left;
    // A 50% offset on the one-beat cycle equals the plain run 12000 frames later, so b has 36000
    // frames and a[i + 12000] stays inside a's 48000.
    const auto b = run (offset, 36000, 1, 0.0, true, 1.0f, 0.0f, 50.0f).left;
    for (unsigned long i = 0; i < b.size(); i += 997)
        EXPECT_NEAR (b[i], a[i + 12000], 2.0e-4f) << i;
}

TEST (Lfo, SyncedWithTheHostStoppedRunsFreeAtTheTempoRate)
{
    // 120 bpm and one beat per cycle: 2 Hz from phase 0, whatever the host position.
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Synced, 1);
    // The 17 Hz rate and the beat 3.3 position must have no effect: the saw starts at -1 and
    // completes a cycle every 24000 frames.
    const auto out = run (lfo, 24000, 1, 3.3, false, 17.0f).left;
    EXPECT_FLOAT_EQ (out[0], -1.0f);
    for (unsigned long i = 0; i < out.size(); i += 1000)
        EXPECT_NEAR (out[i], -1.0f + 2.0f * static_cast<float> (i % 24000) / 24000.0f, 2.0e-4f) << i;
}

//==============================================================================
struct StereoCase
{
    const char* name;
    Lfo::Mode mode;
    float phase;
    // How many cycles channel 1 is ahead of channel 0; a negative value means it lags.
    double channel1LeadCycles;
};

class LfoStereoPhase : public ::testing::TestWithParam<StereoCase>
{
};

TEST_P (LfoStereoPhase, ShiftsOneChannelByAQuarterCycle)
{
    const auto& c = GetParam();
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SawUp, c.mode);
    const bool synced = c.mode == Lfo::Mode::Synced;
    // Runs from beat 4 at a 2 Hz rate, with the transport playing only for the synced cases.
    const auto out = run (lfo, 24000, 2, 4.0, synced, 2.0f, c.phase);
    for (unsigned long i = 0; i < out.left.size(); i += 101)
    {
        // A saw's value from -1 to 1 maps to its phase in cycles, from 0 to 1.
        const double left = (out.left[i] + 1.0) / 2.0, right = (out.right[i] + 1.0) / 2.0;
        ASSERT_NEAR (cycleDistance (right, left + c.channel1LeadCycles), 0.0, 1.0e-3) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Lfo, LfoStereoPhase,
                          ::testing::Values (StereoCase{"SyncedPositiveDelaysChannel1", Lfo::Mode::Synced, 0.25f, -0.25},
                                             StereoCase{"SyncedNegativeDelaysChannel0", Lfo::Mode::Synced, -0.25f, 0.25},
                                             StereoCase{"FreePositiveAdvancesChannel1", Lfo::Mode::Free, 0.25f, 0.25},
                                             StereoCase{"FreeNegativeDelaysChannel0", Lfo::Mode::Free, -0.25f, 0.25}),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
class LfoBeforeTheSongStart : public ::testing::TestWithParam<Lfo::Shape>
{
};

TEST_P (LfoBeforeTheSongStart, SyncedShapesStayWithinTheirRange)
{
    // Pre-roll from beat -1.3, and channel 1 lagging half a cycle behind position 0.
    Lfo lfo;
    setUp (lfo, GetParam(), Lfo::Mode::Synced);
    // Four beats of pre-roll from beat -1.3, with a 0.5 stereo phase so that channel 1 also
    // crosses position 0 at a shifted point.
    const auto out = run (lfo, 96000, 2, -1.3, true, 1.0f, 0.5f);
    for (unsigned long i = 0; i < out.left.size(); ++i)
    {
        ASSERT_LE (std::fabs (out.left[i]), 1.0f) << i;
        ASSERT_LE (std::fabs (out.right[i]), 1.0f) << i;
    }
    // Beat -1.3 lies 0.7 into its cycle: a saw up reads 0.4 there.
    if (GetParam() == Lfo::Shape::SawUp)
    {
        EXPECT_NEAR (out.left[0], 0.4f, 1.0e-4f);
    }
}

namespace
{
std::string shapeName (const ::testing::TestParamInfo<Lfo::Shape>& info)
{
    // Indexing by enum value relies on Shape's enumerators taking the values 0 to 5 in this order,
    // as the shape loop in the allocation test does too.
    static const char* const names[] = {"Sine", "Triangle", "SawUp", "SawDown", "Square", "SampleAndHold"};
    return names[static_cast<int> (info.param)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Lfo, LfoBeforeTheSongStart,
                          ::testing::Values (Lfo::Shape::Sine, Lfo::Shape::Triangle, Lfo::Shape::SawUp, Lfo::Shape::SawDown, Lfo::Shape::Square, Lfo::Shape::SampleAndHold),
                          shapeName);

//==============================================================================
TEST (Lfo, AmountScalesSquaredOrLinearly)
{
    const std::vector<float> half (blockSize, 50.0f);
    for (const bool squared : {true, false})
    {
        Lfo lfo;
        setUp (lfo, Lfo::Shape::Square, Lfo::Mode::Free, 1);
        lfo.setSquareAmount (squared);
        const auto out = run (lfo, blockSize, 1, 0.0, false, 1.0f, 0.0f, 0.0f, half.data()).left;
        // The square starts at +1, so an amount of 50% gives 0.5² = 0.25 when squared and 0.5 when
        // linear.
        EXPECT_FLOAT_EQ (out[0], squared ? 0.25f : 0.5f);
    }
}

TEST (Lfo, SmoothingRoundsTheEdgesOfTheSquare)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::Square, Lfo::Mode::Free, 1);
    lfo.setSmoothingEnabled (true);
    const auto out = run (lfo, 48000, 1, 0.0, false).left;
    float largestStep = 0.0f;
    for (unsigned long i = 1; i < out.size(); ++i)
        largestStep = std::max (largestStep, std::fabs (out[i] - out[i - 1]));
    // Near the middle and end of the cycle the smoothed output must still reach the square's +1
    // and -1 levels.
    EXPECT_LT (largestStep, 0.05f) << "a 100 Hz low-pass turns the jump of 2 into a slope";
    EXPECT_NEAR (out[23999], 1.0f, 1.0e-3f);
    EXPECT_NEAR (out[47999], -1.0f, 1.0e-3f);
}

TEST (Lfo, FreeSampleAndHoldChangesEveryHalfPeriodOnBothChannels)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SampleAndHold, Lfo::Mode::Free);
    const auto out = run (lfo, 96000, 2, 0.0, false, 1.0f);
    // No stereo phase is passed, so both channels hold identical values.
    EXPECT_EQ (out.left, out.right);

    // Skip the first draws, then count the frames between changes.
    std::vector<unsigned long> changes;
    for (unsigned long i = 1000; i < out.left.size(); ++i)
    {
        ASSERT_LE (std::fabs (out.left[i]), 1.0f);
        if (out.left[i] != out.left[i - 1])
            changes.push_back (i);
    }
    // At 1 Hz, changes must come every half period, 24000 frames within 2, starting after frame
    // 1000 to skip the first draws.
    ASSERT_GE (changes.size(), 3u);
    for (size_t k = 1; k < changes.size(); ++k)
        EXPECT_NEAR (static_cast<double> (changes[k] - changes[k - 1]), 24000.0, 2.0);
}

TEST (Lfo, FreeSampleAndHoldWithStereoPhaseLetsChannel1Follow)
{
    // 1 Hz: a draw every 500 ms; channel 1 takes it a quarter period (250 ms, 12000 frames) later.
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SampleAndHold, Lfo::Mode::Free);
    const auto out = run (lfo, 120000, 2, 0.0, false, 1.0f, 0.25f);
    // Starting at frame 30000 keeps i - 12000 well past the first draws.
    for (unsigned long i = 30000; i < out.right.size(); i += 250)
        ASSERT_EQ (out.right[i], out.left[i - 12000]) << i;
}

TEST (Lfo, SyncedSampleAndHoldDrawsEveryHalfCycleAndChannel1Follows)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SampleAndHold, Lfo::Mode::Synced);
    const auto out = run (lfo, 48000, 2, 0.0, true, 1.0f, 0.25f);
    // Cycles of half a beat (12000 frames); channel 1 lags by a quarter of that.
    EXPECT_NE (out.left[12100], out.left[11900]);
    EXPECT_EQ (out.left[12100], out.left[23900]);
    EXPECT_EQ (out.right[15100], out.left[12100]) << "channel 1 takes channel 0's value when its own cycle starts";
}

TEST (Lfo, RetriggerRestartsTheCycle)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::SawUp, Lfo::Mode::Retrigger, 1);
    const std::vector<float> rate (1000, 1.0f);
    std::vector<float> trigger (1000, 0.0f), out (1000);
    trigger[600] = 1.0f;
    // No offset, phase or amount; the only trigger is at frame 600.
    lfo.process (out.data(), out.size(), 0, {rate.data(), nullptr, nullptr, nullptr}, trigger.data());
    EXPECT_GT (out[599], -1.0f);
    EXPECT_FLOAT_EQ (out[600], -1.0f);
    // Frames 399 and 999 both lie 399 frames after a cycle start, one at frame 0 and one at the
    // retrigger at frame 600.
    EXPECT_NEAR (out[999], out[399], 1.0e-5f) << "399 frames after each start";
}

struct DrawCase
{
    float rateHz;
    float phase;
    // Passed to init as the sample rate, while rateHz is the LFO rate and block is the number of
    // frames per process call.
    double rate;
    unsigned long block;
};

// Lets gtest print each case readably in failure messages.
inline void PrintTo (const DrawCase& c, std::ostream* os)
{
    *os << c.rateHz << " Hz, phase " << c.phase << ", " << c.rate << " Hz rate, blocks of " << c.block;
}

class LfoDraws : public ::testing::TestWithParam<DrawCase>
{
};

// Free mode skips the frames on which only the draw timer moves; a retrigger LFO given no trigger
// makes the same draws frame by frame, so the two must agree bit for bit.
TEST_P (LfoDraws, FreeModeDrawsExactlyLikeTheFrameByFrameTimer)
{
    const auto c = GetParam();
    Lfo skipping, stepping;
    // The same sample-and-hold setup for both LFOs; only the mode differs.
    for (auto [lfo, mode] : {std::pair{&skipping, Lfo::Mode::Free}, std::pair{&stepping, Lfo::Mode::Retrigger}})
    {
        lfo->init (2, c.rate);
        lfo->setShape (Lfo::Shape::SampleAndHold);
        lfo->setMode (mode);
    }
    const std::vector<float> rate (c.block, c.rateHz), phase (c.block, c.phase), noTrigger (c.block, 0.0f);
    // out[0] and out[1] hold the free LFO's channels 0 and 1; out[2] and out[3] hold the retrigger
    // LFO's.
    std::vector<float> out[4];
    for (auto& o : out)
        o.resize (c.block);
    const Lfo::LfoParameters p{rate.data(), nullptr, phase.data(), nullptr};
    // Block sizes such as 97 and 333 do not divide 400000, so the frame timer crosses block
    // boundaries at varied points.
    for (unsigned long done = 0; done < 400000; done += c.block)
    {
        // Both LFOs are reseeded with the same value before each block, so equal draws depend only
        // on their timing.
        skipping.getRandomSource().seed (static_cast<unsigned> (done));
        skipping.process (out[0].data(), c.block, 0, p, nullptr);
        skipping.process (out[1].data(), c.block, 1, p, nullptr);
        stepping.getRandomSource().seed (static_cast<unsigned> (done));
        stepping.process (out[2].data(), c.block, 0, p, noTrigger.data());
        stepping.process (out[3].data(), c.block, 1, p, noTrigger.data());
        ASSERT_EQ (out[0], out[2]) << "from frame " << done;
        ASSERT_EQ (out[1], out[3]) << "from frame " << done;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, LfoDraws,
                          ::testing::Values (DrawCase{1.0f, 0.0f, 48000.0, 512}, DrawCase{80.0f, 0.25f, 44100.0, 97}, DrawCase{0.01f, -0.5f, 96000.0, 4096},
                                             DrawCase{7.3f, 0.5f, 22050.0, 3}, DrawCase{33.0f, -0.013f, 192000.0, 333}));

TEST (Lfo, SkippedBlocksMoveThePhaseAndDrawsOnAsProcessingWould)
{
    for (const auto shape : {Lfo::Shape::SawUp, Lfo::Shape::SampleAndHold})
        for (const bool playing : {false, true})
        {
            Lfo processed, skipped;
            // Sync length 0.0625 and a 0.2 stereo phase give short cycles with many cycle starts
            // and draws within the 40 blocks.
            setUp (processed, shape, Lfo::Mode::Synced, 2, 0.0625f);
            setUp (skipped, shape, Lfo::Mode::Synced, 2, 0.0625f);
            const std::vector<float> rate (blockSize, 3.0f), phase (blockSize, 0.2f), offset (blockSize, 0.0f);
            const Lfo::LfoParameters p{rate.data(), offset.data(), phase.data(), nullptr};
            std::vector<float> out[4];
            for (auto& o : out)
                o.resize (blockSize);
            for (int block = 0; block < 40; ++block)
            {
                // Context goes to both LFOs every block, including skipped ones, so both see the
                // same host positions.
                startBlock ({&processed, &skipped}, block, playing);

                processed.getRandomSource().seed (static_cast<unsigned> (block));
                processed.process (out[0].data(), blockSize, 0, p, nullptr);
                processed.process (out[1].data(), blockSize, 1, p, nullptr);
                skipped.getRandomSource().seed (static_cast<unsigned> (block));
                // Blocks 0 to 6 of every ten are skipped, with both channels' parameters; blocks 7
                // to 9 are processed and must match bit for bit.
                if (block % 10 < 7)
                {
                    skipped.skip (blockSize, 2, {p, p});
                    continue;
                }
                skipped.process (out[2].data(), blockSize, 0, p, nullptr);
                skipped.process (out[3].data(), blockSize, 1, p, nullptr);
                ASSERT_EQ (out[0], out[2]) << "block " << block << (playing ? ", playing" : ", stopped");
                ASSERT_EQ (out[1], out[3]) << "block " << block << (playing ? ", playing" : ", stopped");
            }
        }
}

TEST (Lfo, SmootherRestartsSettledAfterSkippedBlocks)
{
    Lfo lfo;
    setUp (lfo, Lfo::Shape::Square, Lfo::Mode::Free, 1);
    lfo.setSmoothingEnabled (true);
    // The first 12000 frames of the 1 Hz square are all +1, so the smoother holds +1.
    run (lfo, 12000, 1, 0.0, false); // the first half cycle: +1
    const std::vector<float> rate (blockSize, 1.0f);
    for (int block = 0; block < 50; ++block) // past the middle of the cycle: -1 from here on
        lfo.skip (blockSize, 1, {{rate.data()}, {rate.data()}});

    std::vector<float> out (blockSize);
    lfo.process (out.data(), blockSize, 0, {rate.data()}, nullptr);
    EXPECT_NEAR (out[0], -1.0f, 1.0e-5f) << "no glide from the value held before the skipped blocks";
    EXPECT_NEAR (out[blockSize - 1], -1.0f, 1.0e-5f);
}

TEST (Lfo, StereoInTwoPartsGivesTheWholeCallBitForBit)
{
    // Two LFOs lend their smoothers to one side chain (lanes 0-1 and 2-3), as the kernel does.
    Lfo whole[2], parts[2];
    // whole[0] keeps its default shape and mode, while whole[1] is a synced square, so the shared
    // side chain mixes two kinds of lane.
    for (auto* lfo : {&whole[0], &whole[1], &parts[0], &parts[1]})
    {
        lfo->init (2, lfoSampleRate);
        lfo->setSmoothingEnabled (true);
    }
    for (auto* lfo : {&whole[1], &parts[1]})
    {
        lfo->setShape (Lfo::Shape::Square);
        lfo->setMode (Lfo::Mode::Synced);
    }
    const std::vector<float> rate (4096, 7.0f), phase (4096, 0.3f), offset (4096, 25.0f);
    const Lfo::LfoParameters p{rate.data(), offset.data(), phase.data(), nullptr};
    std::vector<float> out[2][4];
    unsigned long done = 0;
    // Call lengths from 1 to 4096 frames, with the beat position advancing by the frames already
    // done.
    for (const unsigned long frames : {1ul, 480ul, 2ul, 4096ul, 33ul, 512ul})
    {
        MusicalContextStruct context;
        context.beatPosition = static_cast<double> (done) / framesPerBeatAt120;
        TransportStateStruct transport;
        transport.isPlaying = true;
        for (auto* lfo : {&whole[0], &whole[1], &parts[0], &parts[1]})
            lfo->processContext (context, transport, 0);
        for (auto& run : out)
            for (auto& o : run)
                o.assign (frames, 0.0f);

        for (int k = 0; k < 2; ++k)
            whole[k].processStereo (out[0][2 * k].data(), out[0][2 * k + 1].data(), frames, p, p);
        // A fresh side chain for each call; each beginStereo must succeed, and each LFO registers
        // its two lanes in it.
        BiquadSideChain rest;
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE (parts[k].beginStereo (out[1][2 * k].data(), out[1][2 * k + 1].data(), frames, p, p, rest, rest.count));
        ASSERT_EQ (rest.count, 4);
        // The order is every beginStereo, then one side-chain pass over all four lanes, then every
        // finishStereo.
        SignalProcessing::biquadSideChain (rest, frames);
        for (auto& lfo : parts)
            lfo.finishStereo();
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ (out[1][k], out[0][k]) << "output " << k << " of the call from frame " << done;
        done += frames;
    }
}

TEST (Lfo, SyncedChannel1TakesChannel0sValuesOnlyWhenItFollowsTheSamePositions)
{
    // `both` runs channel 0 then channel 1, which may take channel 0's values; `alone` runs only
    // channel 1, which then computes its own. They must agree.
    const std::vector<float> offsets (blockSize, 30.0f), otherOffsets (blockSize, 5.0f);
    // Channel 1 uses either channel 0's 30% offset or a different 5% one; with 0.25 phase or a
    // different offset, channel 1 follows other positions and must compute its own values.
    for (const auto shape : {Lfo::Shape::Sine, Lfo::Shape::Square, Lfo::Shape::Triangle})
        for (const float phase : {0.0f, 0.25f})
            for (const auto* channel1Offsets : {&offsets, &otherOffsets})
            {
                Lfo both, alone;
                setUp (both, shape, Lfo::Mode::Synced, 2, 0.125f);
                setUp (alone, shape, Lfo::Mode::Synced, 2, 0.125f);
                const std::vector<float> phases (blockSize, phase);
                std::vector<float> channel0 (blockSize), channel1 (blockSize), reference (blockSize);
                for (int block = 0; block < 20; ++block)
                {
                    startBlock ({&both, &alone}, block, true);
                    both.process (channel0.data(), blockSize, 0, {nullptr, offsets.data(), phases.data(), nullptr}, nullptr);
                    both.process (channel1.data(), blockSize, 1, {nullptr, channel1Offsets->data(), phases.data(), nullptr}, nullptr);
                    alone.process (reference.data(), blockSize, 1, {nullptr, channel1Offsets->data(), phases.data(), nullptr}, nullptr);
                    ASSERT_EQ (channel1, reference) << "shape " << static_cast<int> (shape) << ", phase " << phase << ", block " << block;
                }
            }
}

TEST (Lfo, RejectsBlocksLongerThanItsBuffers)
{
    Lfo lfo;
    lfo.init (1, lfoSampleRate);
    std::vector<float> out (4097);
    // 4097 frames must abort with a message naming maxBlockFrames.
    EXPECT_DEATH (lfo.process (out.data(), out.size(), 0, {}, nullptr), "at most maxBlockFrames frames");
}

TEST (Lfo, ProcessingAllocatesNothingInAnyModeOrShape)
{
    Lfo lfo;
    lfo.init (2, lfoSampleRate);
    lfo.setSmoothingEnabled (true);
    // Every parameter array is non-null and a trigger is set at frame 100, so every optional path
    // is active.
    const std::vector<float> rate (blockSize, 3.0f), offset (blockSize, 10.0f), phase (blockSize, -0.2f), amount (blockSize, 70.0f);
    std::vector<float> trigger (blockSize, 0.0f), out (blockSize);
    trigger[100] = 1.0f;
    MusicalContextStruct context;
    TransportStateStruct transport;

    // Counting starts after init; 3 modes × 6 shapes × 2 transport states × 2 channels of process
    // must neither allocate nor free.
    ScopedAllocationCounter counter;
    for (const auto mode : {Lfo::Mode::Free, Lfo::Mode::Synced, Lfo::Mode::Retrigger})
        for (int shape = 0; shape < 6; ++shape)
            for (const bool playing : {false, true})
            {
                lfo.setMode (mode);
                lfo.setShape (static_cast<Lfo::Shape> (shape));
                transport.isPlaying = playing;
                // A 64-frame context offset covers the slice-offset path in every mode.
                lfo.processContext (context, transport, 64);
                for (unsigned long channel = 0; channel < 2; ++channel)
                    lfo.process (out.data(), out.size(), channel, {rate.data(), offset.data(), phase.data(), amount.data()}, trigger.data());
            }
    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}
