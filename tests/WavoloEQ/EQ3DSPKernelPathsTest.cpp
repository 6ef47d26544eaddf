/*
 * Checks that the SSE2, AVX2 and AVX-512 paths of the three-band kernel stay within a relative
 * tolerance of the scalar path. For each path and setting, kernelOn builds two fixtures fed the
 * same noise, one on scalar and one on the path under test. runSlice then drives both through the
 * same slice lengths and start frames, and all three buses on both channels are compared after
 * each slice.
 */
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "EQ3KernelFixture.h"

#include "helpers/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace EQ3Parameter;

namespace
{
constexpr double sampleRate = 48000.0;

// The name labels the generated case and the failure message; the parameters are applied in order
// through setParameter.
struct Setting
{
    const char* name;
    std::vector<std::pair<unsigned long, float>> parameters;
};

std::vector<Setting> settings()
{
    return {{"static", {}},
            {"lfoAOnLowCrossover", {{LfoASyncMode, valueOf (SyncMode::free)}, {LfoAFreeRate, 3.0f}, {LfoAAmount, 100.0f}, {LfoADestination, valueOf (Destination::lowFrequency)}}},
            {"lfosOnGains", {{LfoASyncMode, valueOf (SyncMode::free)}, {LfoAAmount, 80.0f}, {LfoADestination, valueOf (Destination::lowGain)}, {LfoBSyncMode, valueOf (SyncMode::free)}, {LfoBAmount, 100.0f}, {LfoBDestination, valueOf (Destination::highGain)}, {LfoBPhase, 25.0f}}},
            {"syncedLfosOnCrossoversRouted",
             {{LfoAAmount, 70.0f}, {LfoADestination, valueOf (Destination::lowFrequency)}, {LfoASyncRate, 12.0f}, {LfoBAmount, 100.0f}, {LfoBDestination, valueOf (Destination::highFrequency)}, {LfoBType, valueOf (Lfo::Shape::Triangle)}, {OutputMid, valueOf (BandOutput::output2)}, {OutputHigh, valueOf (BandOutput::output3)}}},
            {"lfoAOnLfoBRate", {{LfoASyncMode, valueOf (SyncMode::free)}, {LfoAAmount, 60.0f}, {LfoADestination, valueOf (Destination::lfoBRate)}, {LfoBSyncMode, valueOf (SyncMode::free)}, {LfoBDestination, valueOf (Destination::midGain)}, {LfoBAmount, 100.0f}}}};
}

std::unique_ptr<EQ3KernelFixture> kernelOn (SimdPath path, const Setting& setting)
{
    // The override is held only during construction and cleared at once, so it cannot reach the
    // next fixture or test.
    SimdDispatch::setOverride (path);
    auto host = std::make_unique<EQ3KernelFixture> (sampleRate);
    SimdDispatch::clearOverride();
    // Copied into place: the fixture's buses point at these vectors.
    for (unsigned int c = 0; c < 2; ++c)
    {
        // Both fixtures of a case get identical input, 7 for channel 0 and 8 for channel 1, so any
        // output difference comes from the path.
        const auto noise = TestSignals::noise (EQ3KernelFixture::maxFrames, 7u + c);
        std::copy (noise.begin(), noise.end(), host->input[c].begin());
    }
    host->kernel.transportState.isPlaying = true;
    for (const auto& [index, value] : setting.parameters)
        host->kernel.setParameter (index, value);
    return host;
}

/** One slice on `path`: the vector functions follow the override at once; the equaliser keeps the
    path it was initialised on. */
void runSlice (EQ3KernelFixture& host, SimdPath path, unsigned long start, unsigned long frames)
{
    SimdDispatch::setOverride (path);
    host.runSlice (start, frames);
    SimdDispatch::clearOverride();
    // Advances the host position by two beats per second of audio, so synced LFOs move in step on
    // both fixtures; a 4096-frame slice adds about 0.171 beats.
    host.kernel.musicalContext.beatPosition += static_cast<double> (frames) / sampleRate * 2.0;
}

class EQ3KernelPaths : public ::testing::TestWithParam<std::tuple<SimdPath, Setting>>
{
};
} // namespace

TEST_P (EQ3KernelPaths, StayWithinTheToleranceOfTheScalarPath)
{
    const auto [path, setting] = GetParam();
    if (! SimdDispatch::isSupported (path))
        GTEST_SKIP() << SimdDispatch::getName (path) << " is not available on this CPU";

    auto reference = kernelOn (SimdPath::scalar, setting);
    auto candidate = kernelOn (path, setting);

    // Slices of every kind, the longest included, over about 4 s of audio.
    const unsigned long slices[] = {1, 7, 64, 4095, 4096, 512, 33, 2000, 13, 300};
    float largest = 0.0f, peak = 0.0f;
    unsigned long start = 0;
    for (int i = 0; i < 90; ++i)
    {
        const auto frames = slices[i % 10];
        // Both fixtures restart at frame 0 and replay the same noise, so the compared frames stay
        // aligned.
        if (start + frames > EQ3KernelFixture::maxFrames)
            start = 0;
        runSlice (*reference, SimdPath::scalar, start, frames);
        runSlice (*candidate, path, start, frames);
        for (std::size_t bus = 0; bus < 3; ++bus)
            for (std::size_t c = 0; c < 2; ++c)
                for (unsigned long k = start; k < start + frames; ++k)
                {
                    largest = std::max (largest, std::abs (candidate->output[bus][c][k] - reference->output[bus][c][k]));
                    peak = std::max (peak, std::abs (reference->output[bus][c][k]));
                }
        start += frames;
    }
    // Requires a real signal so the relative bound cannot pass on near silence; a peak of 2.0
    // allows at most 2.0e-5.
    EXPECT_GT (peak, 0.5f);
    EXPECT_LE (largest, 1.0e-5f * peak) << setting.name;
}

// Three paths times five settings give fifteen cases, each named by the path name, an underscore
// and the setting name.
INSTANTIATE_TEST_SUITE_P (Settings, EQ3KernelPaths, ::testing::Combine (::testing::Values (SimdPath::sse2, SimdPath::avx2, SimdPath::avx512), ::testing::ValuesIn (settings())),
                          [] (const auto& info)
                          { return std::string (SimdDispatch::getName (std::get<0> (info.param))) + "_" + std::get<1> (info.param).name; });
