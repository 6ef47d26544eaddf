#include "JUCEui/Files/StorageLocations.h"
#include "WavoloEQ/BenchmarkSettings.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/BenchmarkSignals.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// The product processor's processBlock over all three output buses, per stereo frame at 48 kHz,
// with a playing transport, as a host calls it.

namespace
{
constexpr double sampleRate = 48000.0;

/** A host transport playing at 120 beats per minute from the song start. */
struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (120.0);
        position.setTimeInSamples (samples);
        position.setPpqPosition (static_cast<double> (samples) / sampleRate * 2.0);
        position.setIsPlaying (true);
        return position;
    }

    int64_t samples = 0;
};

/** Argument 0: BenchmarkSettings::Setting; argument 1: block frames. */
void processorProcessBlock (benchmark::State& state)
{
    const auto frames = static_cast<int> (state.range (1));
    WavoloEQProcessor processor;
    PlayingHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (sampleRate, frames);

    for (const auto& parameter : BenchmarkSettings::parameters (static_cast<BenchmarkSettings::Setting> (state.range (0))))
        for (auto* hostParameter : static_cast<juce::AudioProcessor&> (processor).getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (hostParameter); ranged != nullptr && ranged->getParameterID() == parameter.id)
                ranged->setValueNotifyingHost (ranged->convertTo0to1 (parameter.value));

    const auto noise = BenchmarkSignals::noise (2 * static_cast<unsigned long> (frames));
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), frames);
    juce::MidiBuffer midi;
    const auto run = [&]
    {
        buffer.copyFrom (0, 0, noise.data(), frames);
        buffer.copyFrom (1, 0, noise.data() + frames, frames);
        processor.processBlock (buffer, midi);
        head.samples += frames;
    };
    // Past the parameter ramps, so the static setting is static.
    for (int done = 0; done < 48000; done += frames)
        run();

    for (auto _ : state)
    {
        run();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    BenchmarkSignals::reportPerFrame (state, static_cast<unsigned long> (frames));
    processor.releaseResources();
}
} // namespace

BENCHMARK (processorProcessBlock)->ArgNames ({"setting", "frames"})->ArgsProduct ({BenchmarkSettings::allSettings(), BenchmarkSettings::blockSizes()});

/** Runs the benchmarks with JUCE initialised and the presets and settings in a private folder. */
int main (int argc, char** argv)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("WavoloBenchmarks-" + juce::String (static_cast<int> (getpid())));
    root.createDirectory();
    // Set before JUCE or a benchmark starts a thread.
    setenv (StorageLocations::rootVariable, root.getFullPathName().toRawUTF8(), 1); // NOLINT(concurrency-mt-unsafe)
    setenv ("HOME", root.getChildFile ("Home").getFullPathName().toRawUTF8(), 1);   // NOLINT(concurrency-mt-unsafe)
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    root.deleteRecursively();
    return 0;
}
