/*
 * Measures the signal blocks on their own: one biquad section, the three-band equaliser and the
 * LFO. The equaliser runs for every SIMD path, block size, held or moving gains, and per-channel
 * or stereo call. The LFO runs in each of its two modes. Each benchmark sets up its block outside
 * the timed loop and then repeats only the processing call. It reports throughput either as items
 * processed or as a per-frame rate.
 */
#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"
#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"

#include "helpers/BenchmarkSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Cost of one stereo block of the signal blocks the product runs per slice, at 48 kHz.

namespace
{
// This is the block size for the biquad and LFO benchmarks; the equaliser takes its block size
// from argument 1 instead.
constexpr unsigned long frames = 512;

std::vector<float> testSignal()
{
    std::vector<float> samples (frames);
    for (unsigned long i = 0; i < frames; ++i)
        samples[i] = std::sin (0.05f * static_cast<float> (i));
    return samples;
}

void biquadSection (benchmark::State& state)
{
    // The filter state lives across all iterations and is freed once, after the loop.
    auto* biquadState = SignalProcessing::biquad_createState();
    const float coefficients[] = {0.2f, 0.4f, 0.2f, -0.6f, 0.3f};
    const auto input = testSignal();
    std::vector<float> output (frames);
    for (auto _ : state)
    {
        SignalProcessing::biquad (input.data(), coefficients, output.data(), frames, biquadState);
        benchmark::DoNotOptimize (output.data());
    }
    SignalProcessing::biquad_destroyState (biquadState);
    // Throughput counts frames: 512 per iteration.
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (frames));
}

/** The stereo equaliser on one code path (argument 0: SimdPath) and block size (argument 1), with
    per-frame gains as the product passes them: held (static) or moving (argument 2), called per
    channel or for both channels at once (argument 3). */
void threeBandsEqualizerStereo (benchmark::State& state)
{
    const auto path = static_cast<SimdPath> (state.range (0));
    const auto blockFrames = static_cast<unsigned long> (state.range (1));
    // A path the CPU lacks is reported and skipped rather than run.
    if (! SimdDispatch::isSupported (path))
    {
        state.SkipWithError ("path not supported on this CPU");
        return;
    }
    // The override covers only construction and init, where the equaliser takes its path. The
    // later process calls run after dispatch is cleared.
    SimdDispatch::setOverride (path);
    ThreeBandsEqualizer eq;
    eq.init (2, 48000.0);
    eq.setControlInterval (64);
    SimdDispatch::clearOverride();

    // Moving gains rise 0.001 per frame from -3, so a 512-frame block ends at -3 + 0.511 = -2.489.
    std::vector<float> frequencies (blockFrames, 300.0f), gains (blockFrames, -3.0f);
    if (state.range (2) != 0)
        for (unsigned long i = 0; i < blockFrames; ++i)
            gains[i] = -3.0f + 0.001f * static_cast<float> (i);
    std::vector<float> highFrequencies (blockFrames, 3000.0f);
    // The crossovers sit at 300 and 3000, and all three band gains read the same buffer.
    const ThreeBandsEqualizerParameters p{BlockParameter::fromPerFrame (frequencies.data()), BlockParameter::fromPerFrame (highFrequencies.data()),
                                          BlockParameter::fromPerFrame (gains.data()), BlockParameter::fromPerFrame (gains.data()),
                                          BlockParameter::fromPerFrame (gains.data())};
    // The first half of the noise feeds the left channel and the second half feeds the right.
    const auto input = BenchmarkSignals::noise (2 * blockFrames);
    std::vector<float> left (blockFrames), right (blockFrames);
    // Six band outputs: three for the left channel, then three for the right.
    std::vector<std::vector<float>> bands (6, std::vector<float> (blockFrames));
    for (auto _ : state)
    {
        // Fresh input every block: processing the same buffer over and over would decay it into denormals.
        std::copy (input.begin(), input.begin() + static_cast<long> (blockFrames), left.begin());
        std::copy (input.begin() + static_cast<long> (blockFrames), input.end(), right.begin());
        if (state.range (3) != 0)
        {
            eq.processStereo (left.data(), right.data(), blockFrames, p, p, {bands[0].data(), bands[1].data(), bands[2].data()},
                              {bands[3].data(), bands[4].data(), bands[5].data()});
        }
        else
        {
            // The channel index, 0 or 1, picks each channel's filter state.
            eq.process (left.data(), blockFrames, 0, p);
            eq.process (right.data(), blockFrames, 1, p);
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    BenchmarkSignals::reportPerFrame (state, blockFrames);
}

void lfoStereo (benchmark::State& state)
{
    Lfo lfo;
    lfo.init (2, 48000.0);
    lfo.setSmoothingEnabled (true);
    lfo.setMode (static_cast<Lfo::Mode> (state.range (0)));
    // The LFO gets a rate of 2 and a phase of 0.25 per frame; the two other parameter slots are
    // left null.
    const std::vector<float> rate (frames, 2.0f), phase (frames, 0.25f);
    std::vector<float> left (frames), right (frames);
    MusicalContextStruct context;
    TransportStateStruct transport;
    transport.isPlaying = true;
    for (auto _ : state)
    {
        // The musical context is fed before each block, as it would be per slice.
        lfo.processContext (context, transport, 0);
        lfo.process (left.data(), frames, 0, {rate.data(), nullptr, phase.data(), nullptr}, nullptr);
        lfo.process (right.data(), frames, 1, {rate.data(), nullptr, phase.data(), nullptr}, nullptr);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        // This hardcodes 512 frames per block: 512 / 24000 beats per block is 2 beats a second at
        // 48 kHz, that is 120 beats per minute.
        context.beatPosition += 512.0 / 24000.0;
    }
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (frames));
}
} // namespace

BENCHMARK (biquadSection);
// The product of the argument lists gives 4 paths × 4 sizes × 2 × 2 = 64 runs.
BENCHMARK (threeBandsEqualizerStereo)
    ->ArgNames ({"path", "frames", "moving", "stereo"})
    ->ArgsProduct ({{static_cast<int> (SimdPath::scalar), static_cast<int> (SimdPath::sse2), static_cast<int> (SimdPath::avx2), static_cast<int> (SimdPath::avx512)},
                    {32, 64, 512, 4096},
                    {0, 1},
                    {0, 1}});
// Mode arguments 0 and 1 are cast directly to Lfo::Mode.
BENCHMARK (lfoStereo)->Arg (0)->Arg (1)->ArgName ("mode");
