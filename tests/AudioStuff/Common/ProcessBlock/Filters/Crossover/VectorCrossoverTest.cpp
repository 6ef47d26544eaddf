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

/** Runs stereo noise through a scalar and a vector equaliser in blocks of the sizes `nextBlock`
    gives, until `totalFrames`, with crossovers that move from block to block (now and then to
    the 20 Hz and 18 kHz extremes) and gains that follow every frame, or hold, or use constants. */
Deviation compareWithScalar (SimdPath path, unsigned long totalFrames, const std::function<unsigned long (int)>& nextBlock)
{
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (path);
    EXPECT_EQ (candidate->getPath(), path);

    constexpr unsigned long capacity = 4096;
    std::vector<float> lowFrequency (capacity), highFrequency (capacity), lowGain (capacity), midGain (capacity), highGain (capacity);
    Deviation deviation;
    unsigned long done = 0;
    for (int block = 0; done < totalFrames; ++block)
    {
        const unsigned long frames = std::min (nextBlock (block), capacity);
        for (unsigned long i = 0; i < frames; ++i)
        {
            const double time = static_cast<double> (done + i) / sampleRate;
            lowFrequency[i] = static_cast<float> (20.0 * std::pow (25.0, 1.0 + std::sin (7.0 * time)));
            highFrequency[i] = static_cast<float> (std::min (18000.0, 2500.0 * std::pow (8.0, std::sin (3.0 * time))));
            lowGain[i] = static_cast<float> (12.0 * std::sin (40.0 * time));
            midGain[i] = -6.0f;
            highGain[i] = static_cast<float> (-30.0 + 30.0 * std::sin (90.0 * time));
        }
        ThreeBandsEqualizerParameters p{BlockParameter::fromPerFrame (lowFrequency.data()), BlockParameter::fromPerFrame (highFrequency.data()),
                                        BlockParameter::fromPerFrame (lowGain.data()), BlockParameter::fromPerFrame (midGain.data()),
                                        BlockParameter::fromPerFrame (highGain.data())};
        if (block % 5 == 4)
            p.highGain = BlockParameter::fromConstant (4.5f);

        for (unsigned long channel = 0; channel < 2; ++channel)
        {
            auto expected = TestSignals::noise (frames, static_cast<unsigned int> (2 * block + channel + 1));
            auto actual = expected;
            reference->process (expected.data(), frames, channel, p);
            candidate->process (actual.data(), frames, channel, p);
            deviation.add (actual.data(), expected.data(), frames);
            deviation.add (candidate->getLowBand(), reference->getLowBand(), frames);
            deviation.add (candidate->getMidBand(), reference->getMidBand(), frames);
            deviation.add (candidate->getHighBand(), reference->getHighBand(), frames);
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

class VectorCrossoverAtBlockSize : public ::testing::TestWithParam<std::tuple<SimdPath, unsigned long>>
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
    const auto [path, blockSize] = GetParam();
    if (! SimdDispatch::isSupported (path))
        GTEST_SKIP() << pathName (path) << " is not available on this CPU";

    const auto deviation = compareWithScalar (path, std::max (blockSize * 24, 48000ul), [blockSize] (int)
                                              { return blockSize; });
    EXPECT_GT (deviation.peak, 0.5f);
    EXPECT_LE (deviation.largest, 1.0e-5f * deviation.peak);
}

INSTANTIATE_TEST_SUITE_P (Table, VectorCrossoverAtBlockSize,
                          ::testing::Combine (::testing::ValuesIn (vectorPaths()), ::testing::Values (1ul, 2ul, 7ul, 13ul, 14ul, 15ul, 64ul, 512ul, 4095ul, 4096ul)),
                          [] (const auto& info)
                          { return pathName (std::get<0> (info.param)) + "_" + std::to_string (std::get<1> (info.param)); });

TEST_P (VectorCrossoverPath, StaysWithinTheToleranceOfTheScalarPathAtEveryBlockSize)
{
    // Every size from 1 to 4096 once, in an order that puts short blocks next to long ones.
    const unsigned long total = 4096ul * 4097ul / 2ul;
    const auto deviation = compareWithScalar (GetParam(), total, [] (int block)
                                              { return static_cast<unsigned long> ((block * 1031) % 4096 + 1); });
    EXPECT_LE (deviation.largest, 1.0e-5f * deviation.peak);
}

TEST_P (VectorCrossoverPath, GivesTheScalarBandsBitForBitWithConstantGains)
{
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (GetParam());
    const ThreeBandsEqualizerParameters p{BlockParameter::fromConstant (35.0f), BlockParameter::fromConstant (9000.0f), BlockParameter::fromConstant (-3.0f),
                                          BlockParameter::fromConstant (0.0f), BlockParameter::fromConstant (2.0f)};
    for (const unsigned long frames : {1ul, 300ul, 5ul, 4096ul, 33ul})
    {
        auto expected = TestSignals::noise (frames, static_cast<unsigned int> (frames));
        auto actual = expected;
        reference->process (expected.data(), frames, 1, p);
        candidate->process (actual.data(), frames, 1, p);
        ASSERT_EQ (actual, expected) << frames;
        for (const auto& [bandOf, name] : {std::pair{&ThreeBandsEqualizer::getLowBand, "low"}, {&ThreeBandsEqualizer::getMidBand, "mid"}, {&ThreeBandsEqualizer::getHighBand, "high"}})
            ASSERT_TRUE (std::equal (((*candidate).*bandOf)(), ((*candidate).*bandOf)() + frames, ((*reference).*bandOf)())) << name << " band, " << frames;
    }
}

TEST_P (VectorCrossoverPath, RecoversFromNonFiniteInputLikeTheScalarPath)
{
    auto reference = equalizerOn (SimdPath::scalar);
    auto candidate = equalizerOn (GetParam());
    const ThreeBandsEqualizerParameters p{BlockParameter::fromConstant (300.0f), BlockParameter::fromConstant (3000.0f), BlockParameter::fromConstant (0.0f),
                                          BlockParameter::fromConstant (0.0f), BlockParameter::fromConstant (0.0f)};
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

INSTANTIATE_TEST_SUITE_P (Paths, VectorCrossoverPath, ::testing::ValuesIn (vectorPaths()), [] (const auto& info)
                          { return pathName (info.param); });
