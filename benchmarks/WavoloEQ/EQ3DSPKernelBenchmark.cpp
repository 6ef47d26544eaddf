#include "AudioStuff/Common/Math/Simd/SimdDispatch.h"
#include "WavoloEQ/EQ3DSPKernel.h"
#include "WavoloEQ/EQ3Parameter.h"

#include "WavoloEQ/BenchmarkSettings.h"
#include "helpers/BenchmarkSignals.h"

#include <benchmark/benchmark.h>

#include <vector>

// The product kernel's process over all three buses, per stereo frame at 48 kHz.

namespace
{
constexpr double sampleRate = 48000.0;

/** A kernel with host buffers of one block: stereo input (noise), three stereo outputs. */
struct KernelHost
{
    explicit KernelHost (unsigned long blockFrames)
        : frames (blockFrames)
    {
        input = BenchmarkSignals::noise (2 * frames);
        output.assign (6 * frames, 0.0f);
        inputs.resize (1);
        outputs.resize (3);
        for (std::size_t c = 0; c < 2; ++c)
        {
            inputs[0][c] = input.data() + c * frames;
            for (std::size_t bus = 0; bus < 3; ++bus)
                outputs[bus][c] = output.data() + (bus * 2 + c) * frames;
        }
        kernel.init (2, sampleRate);
        kernel.setup();
        kernel.transportState.isPlaying = true;
    }

    void processBlock()
    {
        kernel.setBuffers (inputs, outputs);
        for (long bus = 0; bus < 3; ++bus)
            kernel.process (frames, 0, bus);
        kernel.musicalContext.beatPosition += static_cast<double> (frames) * kernel.musicalContext.tempo / 60.0 / sampleRate;
        kernel.transportState.samplePosition += static_cast<double> (frames);
    }

    unsigned long frames;
    EQ3DSPKernel kernel;
    std::vector<float> input;
    std::vector<float> output;
    std::vector<BufferList> inputs;
    std::vector<BufferList> outputs;
};

/** Argument 0: BenchmarkSettings::Setting; argument 1: block frames; argument 2: SimdPath. */
void kernelProcess (benchmark::State& state)
{
    const auto path = static_cast<SimdPath> (state.range (2));
    if (! SimdDispatch::isSupported (path))
    {
        state.SkipWithError ("path not supported on this CPU");
        return;
    }
    // The override stays for the whole run: the equaliser latches the path at init, but the
    // vector functions (the LFOs' sine, the gains' exponential) follow it on every call.
    SimdDispatch::setOverride (path);
    KernelHost host (static_cast<unsigned long> (state.range (1)));

    for (const auto& parameter : BenchmarkSettings::parameters (static_cast<BenchmarkSettings::Setting> (state.range (0))))
        host.kernel.setParameter (parameter.index, parameter.value);
    // Past the parameter ramps, so the static setting is static.
    for (unsigned long done = 0; done < 48000; done += host.frames)
        host.processBlock();

    for (auto _ : state)
    {
        host.processBlock();
        benchmark::DoNotOptimize (host.output.data());
    }
    BenchmarkSignals::reportPerFrame (state, host.frames);
    SimdDispatch::clearOverride();
}
} // namespace

BENCHMARK (kernelProcess)
    ->ArgNames ({"setting", "frames", "path"})
    ->ArgsProduct ({BenchmarkSettings::allSettings(), BenchmarkSettings::blockSizes(), BenchmarkSettings::simdPaths()});
