/*
 * Compares the vector paths of ThreeBandsEqualizer with its scalar path. equalizerOn forces a path
 * through SimdDispatch only while it builds and initialises a stereo equaliser at 48 kHz with a
 * 64-frame control interval. compareWithScalar feeds a scalar and a candidate equaliser the same
 * noise and moving parameters. Deviation tracks the largest difference and the reference's peak
 * over the outputs and all three bands. The tests require a 1e-5 relative bound at many block
 * sizes and exact equality when gains hold or after non-finite input. They also check that
 * splitStereo with a side chain, then finishStereo, matches processStereo plus a plain side-chain
 * run.
 */
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"

#include "helpers/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;

// The override covers only construction and init, and the candidate's getPath is later checked
// against the path asked for, so the path is fixed by the time init returns.
std::unique_ptr<ThreeBandsEqualizer> equalizerOn (SimdPath path)
{
    SimdDispatch::setOverride (path);
    auto eq = std::make_unique<ThreeBandsEqualizer>();
    eq->init (2, sampleRate);
    eq->setControlInterval (64);
    SimdDispatch::clearOverride();
    return eq;
}

/** Largest difference between a path and the scalar reference, and the reference's peak, over
    the output and the three bands of both channels. */
struct Deviation
{
    // The tests bound this by 1e-5 times peak, so the allowed error scales with the signal level.
    float largest = 0.0f;
    float peak = 0.0f;

    void add (const float* candidate, const float* reference, unsigned long frames)
    {
        for (unsigned long i = 0; i < frames; ++i)
        {
            largest = std::max (largest, std::abs (candidate[i] - reference[i]));
            peak = std::max (peak, std::abs (reference[i]));
        }
    }
};

enum class Calls
{
    perChannel, // process on channel 0, then on channel 1
    stereo      // processStereo
};

/** Runs stereo noise through a scalar and a vector equaliser in blocks of the sizes `nextBlock`
    gives, until `totalFrames`, with crossovers that move from block to block (now and then to
    the 20 Hz and 18 kHz extremes, and apart in the two channels) and gains that follow every
    frame, or hold, or are constants. The scalar one is always called per channel. */
Deviation compareWithScalar (SimdPath path, Calls calls, unsigned long totalFrames, const std::function<unsigned long (int)>& nextBlock)
{
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (path);
    EXPECT_EQ (candidate->getPath(), path);

    // Blocks are capped at 4096 frames, the length of every control and band buffer, so nextBlock
    // may ask for more without overrunning them.
    constexpr unsigned long capacity = 4096;
    std::vector<std::vector<float>> controls (10, std::vector<float> (capacity)); // five per channel
    std::vector<std::vector<float>> bands (6, std::vector<float> (capacity));
    Deviation deviation;
    unsigned long done = 0;
    for (int block = 0; done < totalFrames; ++block)
    {
        const unsigned long frames = std::min (nextBlock (block), capacity);
        ThreeBandsEqualizerParameters p[2];
        std::vector<float> expected[2], actual[2];
        for (unsigned long channel = 0; channel < 2; ++channel)
        {
            // Channel c uses controls 5c to 5c+4: the two crossover frequencies, then the low, mid
            // and high gains, in the order the parameters are built below.
            auto* control = &controls[5 * channel];
            // Channel 1 scales both crossovers by 1.1, so the two channels never share
            // coefficients.
            const double spread = channel == 0 ? 1.0 : 1.1;
            for (unsigned long i = 0; i < frames; ++i)
            {
                const double time = static_cast<double> (done + i) / sampleRate;
                // The value is 20·25^(spread + sin). With spread 1 it runs from 20 Hz at sin = −1
                // up to 20·625 = 12500 Hz at sin = 1.
                control[0][i] = static_cast<float> (20.0 * std::pow (25.0, spread + std::sin (7.0 * time)));
                // The value is 2500·8^sin times the spread: 312.5 to 20000 Hz for channel 0,
                // clamped at 18 kHz.
                control[1][i] = static_cast<float> (std::min (18000.0, spread * 2500.0 * std::pow (8.0, std::sin (3.0 * time))));
                // The low gain swings ±12 dB, the mid gain holds −6 dB in a per-frame buffer, and
                // the high gain runs from −60 to 0 dB.
                control[2][i] = static_cast<float> (12.0 * std::sin (40.0 * time));
                control[3][i] = -6.0f;
                control[4][i] = static_cast<float> (-30.0 + 30.0 * std::sin (90.0 * time));
            }
            p[channel] = {BlockParameter::fromPerFrame (control[0].data()), BlockParameter::fromPerFrame (control[1].data()),
                          BlockParameter::fromPerFrame (control[2].data()), BlockParameter::fromPerFrame (control[3].data()),
                          BlockParameter::fromPerFrame (control[4].data())};
            // In every fifth block (4, 9, …) the high gain switches from a per-frame buffer to the
            // constant 4.5, covering the mixed case.
            if (block % 5 == 4)
                p[channel].highGain = BlockParameter::fromConstant (4.5f);
            // Seed 2·block + channel + 1 gives each channel of each block its own noise, and the
            // candidate starts from a copy of it.
            expected[channel] = TestSignals::noise (frames, static_cast<unsigned int> (2 * block + channel + 1));
            actual[channel] = expected[channel];
        }

        // In stereo mode the candidate writes its bands into the test's buffers. In per-channel
        // mode they are read through the getters right after that channel's call, just as the
        // reference's are.
        if (calls == Calls::stereo)
            candidate->processStereo (actual[0].data(), actual[1].data(), frames, p[0], p[1], {bands[0].data(), bands[1].data(), bands[2].data()},
                                      {bands[3].data(), bands[4].data(), bands[5].data()});
        for (unsigned long channel = 0; channel < 2; ++channel)
        {
            reference->process (expected[channel].data(), frames, channel, p[channel]);
            const float* candidateBands[3] = {bands[3 * channel].data(), bands[3 * channel + 1].data(), bands[3 * channel + 2].data()};
            if (calls == Calls::perChannel)
            {
                candidate->process (actual[channel].data(), frames, channel, p[channel]);
                candidateBands[0] = candidate->getLowBand();
                candidateBands[1] = candidate->getMidBand();
                candidateBands[2] = candidate->getHighBand();
            }
            deviation.add (actual[channel].data(), expected[channel].data(), frames);
            deviation.add (candidateBands[0], reference->getLowBand(), frames);
            deviation.add (candidateBands[1], reference->getMidBand(), frames);
            deviation.add (candidateBands[2], reference->getHighBand(), frames);
        }
        done += frames;
    }
    return deviation;
}

std::vector<SimdPath> vectorPaths()
{
    return {SimdPath::sse2, SimdPath::avx2, SimdPath::avx512};
}

std::string pathName (SimdPath path)
{
    return SimdDispatch::getName (path);
}

// Joins the path's name, "_stereo_" or "_", and the block size.
std::string tableCaseName (const ::testing::TestParamInfo<std::tuple<SimdPath, Calls, unsigned long>>& info)
{
    const auto [path, calls, blockSize] = info.param;
    return pathName (path) + (calls == Calls::stereo ? "_stereo_" : "_") + std::to_string (blockSize);
}

class VectorCrossoverAtBlockSize : public ::testing::TestWithParam<std::tuple<SimdPath, Calls, unsigned long>>
{
};

class VectorCrossoverPath : public ::testing::TestWithParam<SimdPath>
{
protected:
    void SetUp() override
    {
        if (! SimdDispatch::isSupported (GetParam()))
            GTEST_SKIP() << pathName (GetParam()) << " is not available on this CPU";
    }
};
} // namespace

TEST_P (VectorCrossoverAtBlockSize, StaysWithinTheToleranceOfTheScalarPath)
{
    const auto [path, calls, blockSize] = GetParam();
    if (! SimdDispatch::isSupported (path))
        GTEST_SKIP() << pathName (path) << " is not available on this CPU";

    // Runs at least 48000 frames, or 24 blocks when that is longer: at 4096 frames per block this
    // is 98304 frames.
    const auto deviation = compareWithScalar (path, calls, std::max (blockSize * 24, 48000ul), [size = blockSize] (int)
                                              { return size; });
    // A reference peak above 0.5 shows the signal was not near silence, so the relative bound is
    // meaningful.
    EXPECT_GT (deviation.peak, 0.5f);
    EXPECT_LE (deviation.largest, 1.0e-5f * deviation.peak);
}

// Ten block sizes for each of three paths and both call styles give 60 instances.
INSTANTIATE_TEST_SUITE_P (Table, VectorCrossoverAtBlockSize,
                          ::testing::Combine (::testing::ValuesIn (vectorPaths()), ::testing::Values (Calls::perChannel, Calls::stereo),
                                              ::testing::Values (1ul, 2ul, 7ul, 13ul, 14ul, 15ul, 64ul, 512ul, 4095ul, 4096ul)),
                          tableCaseName);

TEST_P (VectorCrossoverPath, StaysWithinTheToleranceOfTheScalarPathAtEveryBlockSize)
{
    // Every size from 1 to 4096 once, in an order that puts short blocks next to long ones.
    const unsigned long total = 4096ul * 4097ul / 2ul;
    // 1031 is odd and so coprime with 4096, so block·1031 mod 4096 visits every residue once per
    // 4096 blocks. Adding 1 gives each size from 1 to 4096 once, which totals 4096·4097/2 frames.
    const auto deviation = compareWithScalar (GetParam(), Calls::stereo, total, [] (int block)
                                              { return static_cast<unsigned long> ((block * 1031) % 4096 + 1); });
    EXPECT_LE (deviation.largest, 1.0e-5f * deviation.peak);
}

TEST_P (VectorCrossoverPath, GivesTheScalarBandsBitForBitWithGainsThatHoldOverACall)
{
    // Gains change from call to call among more values than the vector path remembers, given
    // both as constants and as per-frame buffers that hold one value.
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (GetParam());
    // The first call has 0 dB everywhere, which leaves the bands as they are.
    const float gains[] = {0.0f, -3.0f, 2.0f, -60.0f, 0.0f, 11.5f, -0.5f, 2.0f, 7.0f, -3.0f};
    int call = 0;
    for (const unsigned long frames : {1ul, 300ul, 5ul, 4096ul, 33ul, 64ul, 17ul, 512ul})
        for (const bool perFrame : {false, true})
        {
            std::vector<float> held[3];
            BlockParameter gain[3];
            for (int b = 0; b < 3; ++b)
            {
                // Band b takes gains[(call·(b+1)) mod 10]. At call 3 this gives low gains[3] =
                // −60, mid gains[6] = −0.5 and high gains[9] = −3.
                held[b].assign (frames, gains[(call * (b + 1)) % 10]);
                gain[b] = perFrame ? BlockParameter::fromPerFrame (held[b].data()) : BlockParameter::fromConstant (held[b][0]);
            }
            ++call;
            const ThreeBandsEqualizerParameters p{BlockParameter::fromConstant (35.0f), BlockParameter::fromConstant (9000.0f), gain[0], gain[1], gain[2]};
            auto expected = TestSignals::noise (frames, static_cast<unsigned int> (call));
            auto actual = expected;
            // Both equalisers process only channel 1, and ASSERT_EQ on the vectors demands
            // bit-for-bit equality, not a tolerance.
            reference->process (expected.data(), frames, 1, p);
            candidate->process (actual.data(), frames, 1, p);
            ASSERT_EQ (actual, expected) << "call " << call;
            // Member-function pointers let one loop compare all three bands over the call's
            // frames.
            for (const auto& [bandOf, name] : {std::pair{&ThreeBandsEqualizer::getLowBand, "low"}, {&ThreeBandsEqualizer::getMidBand, "mid"}, {&ThreeBandsEqualizer::getHighBand, "high"}})
                ASSERT_TRUE (std::equal (((*candidate).*bandOf)(), ((*candidate).*bandOf)() + frames, ((*reference).*bandOf)())) << name << " band, call " << call;
        }
}

TEST_P (VectorCrossoverPath, RecoversFromNonFiniteInputLikeTheScalarPath)
{
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (GetParam());
    const ThreeBandsEqualizerParameters p{BlockParameter::fromConstant (300.0f), BlockParameter::fromConstant (3000.0f), BlockParameter::fromConstant (0.0f),
                                          BlockParameter::fromConstant (0.0f), BlockParameter::fromConstant (0.0f)};
    // A block of ones carries a NaN at frame 10 and an infinity at frame 20. The noise block that
    // follows must then match the scalar path exactly and stay finite.
    std::vector<float> burst (64, 1.0f);
    burst[10] = std::nanf ("");
    burst[20] = INFINITY;
    auto scalarBurst = burst;
    reference->process (scalarBurst.data(), burst.size(), 0, p);
    candidate->process (burst.data(), burst.size(), 0, p);

    auto expected = TestSignals::noise (256);
    auto actual = expected;
    reference->process (expected.data(), expected.size(), 0, p);
    candidate->process (actual.data(), actual.size(), 0, p);
    EXPECT_EQ (actual, expected);
    EXPECT_TRUE (std::all_of (actual.begin(), actual.end(), [] (float v)
                              { return std::isfinite (v); }));
}

TEST_P (VectorCrossoverPath, SplitAndFinishComputeTheWholeCallAndRunASideChainLikeThePlainSections)
{
    // Scalar and vector equalisers split with a side chain of four (or two) 100 Hz low-passes
    // from frame 1 on, then finish; a third runs processStereo, a plain loop the same sections.
    auto split = equalizerOn (GetParam());
    auto scalarSplit = equalizerOn (SimdPath::scalar);
    auto whole = equalizerOn (GetParam());
    // A 100 Hz low-pass section at a Q of −3 dB, packed as b0, b1, b2, a1, a2 for each side-chain
    // lane.
    BiquadCoefficients lowPass;
    lowPass.sampleRate = 48000.0f;
    lowPass.calculateParams (100.0f, -3.0f, 0.0f, BiquadFilterType::LowPass);
    const float section[5] = {lowPass.b0, lowPass.b1, lowPass.b2, lowPass.a1, lowPass.a2};
    float histories[3][4][4] = {}; // per run and lane: x[-2], x[-1], y[-2], y[-1]

    std::vector<float> gainsDb (4096);
    for (std::size_t i = 0; i < gainsDb.size(); ++i)
        gainsDb[i] = -12.0f + static_cast<float> (i % 97) * 0.25f;
    const auto sameGainsDb = gainsDb; // the right channel's low band: the left one's values, worked out once
    int call = 0;
    for (const unsigned long frames : {1ul, 2ul, 15ul, 300ul, 4096ul, 64ul})
    {
        ++call;
        // The left low crossover moves with each call (50, 60, … Hz), and the left and right
        // parameters mix per-frame and constant gains.
        const ThreeBandsEqualizerParameters p[2] = {{BlockParameter::fromConstant (40.0f + 10.0f * static_cast<float> (call)), BlockParameter::fromConstant (5000.0f), BlockParameter::fromPerFrame (gainsDb.data()), BlockParameter::fromConstant (-6.0f), {}},
                                                    {BlockParameter::fromConstant (800.0f), BlockParameter::fromConstant (1200.0f), BlockParameter::fromPerFrame (sameGainsDb.data()), BlockParameter::fromPerFrame (gainsDb.data()), BlockParameter::fromConstant (3.0f)}};
        std::vector<float> in[2] = {TestSignals::noise (frames, static_cast<unsigned int> (call)), TestSignals::noise (frames, static_cast<unsigned int> (call + 50))};
        std::vector<float> sides[3][4];
        std::vector<float> out[3][2];
        std::vector<float> bands[3][6];
        // Each run gets its own copies of the input, its own side-chain noise and zeroed band
        // buffers, so the three runs can be compared afterwards.
        for (int run = 0; run < 3; ++run)
        {
            for (int lane = 0; lane < 4; ++lane)
                sides[run][lane] = TestSignals::noise (frames, static_cast<unsigned int> (100 * call + lane));
            for (int c = 0; c < 2; ++c)
                out[run][c] = in[c];
            for (auto& band : bands[run])
                band.assign (frames, 0.0f);
        }
        const ThreeBandsEqualizer::BandOutputs bandOutputs[3][2] = {
            {{bands[0][0].data(), bands[0][1].data(), bands[0][2].data()}, {bands[0][3].data(), bands[0][4].data(), bands[0][5].data()}},
            {{bands[1][0].data(), bands[1][1].data(), bands[1][2].data()}, {bands[1][3].data(), bands[1][4].data(), bands[1][5].data()}},
            {{bands[2][0].data(), bands[2][1].data(), bands[2][2].data()}, {bands[2][3].data(), bands[2][4].data(), bands[2][5].data()}}};

        for (int run = 0; run < 3; ++run)
        {
            BiquadSideChain side;
            side.count = call % 2 == 0 ? 4 : 2; // two lanes: one LFO's smoother
            for (int lane = 0; lane < 4; ++lane)
            {
                std::copy (section, section + 5, side.coefficients[lane]);
                side.buffers[lane] = sides[run][lane].data();
                side.inputHistory[lane] = histories[run][lane];
                side.outputHistory[lane] = histories[run][lane] + 2;
            }
            // Each run first advances the side chain by one frame on its own. After splitStereo,
            // side.first is expected to have reached the call's frame count.
            SignalProcessing::biquadSideChain (side, 1);
            if (run == 2)
            {
                // The reference run finishes the side chain with a plain call up to frames, then
                // processes the audio with processStereo.
                SignalProcessing::biquadSideChain (side, frames);
                whole->processStereo (out[run][0].data(), out[run][1].data(), frames, p[0], p[1], bandOutputs[run][0], bandOutputs[run][1]);
                continue;
            }
            // Run 0 splits on the tested path and run 1 on the scalar path, so both must agree
            // with run 2.
            auto& equaliser = run == 0 ? *split : *scalarSplit;
            equaliser.splitStereo (out[run][0].data(), out[run][1].data(), frames, p[0], p[1], bandOutputs[run][0], bandOutputs[run][1], &side);
            ASSERT_EQ (side.first, frames);
            equaliser.finishStereo (out[run][0].data(), out[run][1].data(), frames, p[0], p[1], bandOutputs[run][0], bandOutputs[run][1]);
        }
        // Runs 0 and 1 must equal run 2 exactly in the outputs, the six band buffers, all four
        // side-chain lanes and their histories, even lanes beyond side.count.
        for (int run = 0; run < 2; ++run)
        {
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ (out[run][c], out[2][c]) << "run " << run << ", channel " << c << ", call " << call;
            for (int b = 0; b < 6; ++b)
                ASSERT_EQ (bands[run][b], bands[2][b]) << "run " << run << ", band " << b << ", call " << call;
            for (int lane = 0; lane < 4; ++lane)
            {
                ASSERT_EQ (sides[run][lane], sides[2][lane]) << "run " << run << ", lane " << lane << ", call " << call;
                ASSERT_TRUE (std::equal (histories[run][lane], histories[run][lane] + 4, histories[2][lane])) << "run " << run << ", lane " << lane;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Paths, VectorCrossoverPath, ::testing::ValuesIn (vectorPaths()), [] (const auto& info)
                          { return pathName (info.param); });
