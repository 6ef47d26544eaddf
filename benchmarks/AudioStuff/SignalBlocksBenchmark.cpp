#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"
#include "AudioStuff/Common/ProcessBlock/Oscillators/Lfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Cost of one stereo block of the signal blocks the product runs per slice, at 48 kHz.

namespace
{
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
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (frames));
}

void threeBandsEqualizerStereo (benchmark::State& state)
{
    ThreeBandsEqualizer eq;
    eq.init (2, 48000.0);
    eq.setControlInterval (64);
    std::vector<float> gains (frames, -3.0f);
    const ThreeBandsEqualizerParameters p{BlockParameter::fromConstant (300.0f), BlockParameter::fromConstant (3000.0f),
                                          BlockParameter::fromPerFrame (gains.data()), BlockParameter::fromPerFrame (gains.data()),
                                          BlockParameter::fromPerFrame (gains.data())};
    const auto input = testSignal();
    std::vector<float> left (frames), right (frames);
    for (auto _ : state)
    {
        // Fresh input every block: processing the same buffer over and over would decay it into denormals.
        std::copy (input.begin(), input.end(), left.begin());
        std::copy (input.begin(), input.end(), right.begin());
        eq.process (left.data(), frames, 0, p);
        eq.process (right.data(), frames, 1, p);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (frames));
}

void lfoStereo (benchmark::State& state)
{
    Lfo lfo;
    lfo.init (2, 48000.0);
    lfo.setSmoothingEnabled (true);
    lfo.setMode (static_cast<Lfo::Mode> (state.range (0)));
    const std::vector<float> rate (frames, 2.0f), phase (frames, 0.25f);
    std::vector<float> left (frames), right (frames);
    MusicalContextStruct context;
    TransportStateStruct transport;
    transport.isPlaying = true;
    for (auto _ : state)
    {
        lfo.processContext (context, transport, 0);
        lfo.process (left.data(), frames, 0, {rate.data(), nullptr, phase.data(), nullptr}, nullptr);
        lfo.process (right.data(), frames, 1, {rate.data(), nullptr, phase.data(), nullptr}, nullptr);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        context.beatPosition += 512.0 / 24000.0;
    }
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (frames));
}
} // namespace

BENCHMARK (biquadSection);
BENCHMARK (threeBandsEqualizerStereo);
BENCHMARK (lfoStereo)->Arg (0)->Arg (1)->ArgName ("mode");
