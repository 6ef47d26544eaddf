#pragma once

#include "WavoloEQ/EQ3DSPKernel.h"
#include "WavoloEQ/EQ3Parameter.h"

#include <array>
#include <cmath>
#include <vector>

/** An EQ3DSPKernel with host buffers: one input bus and three output buses of `maxFrames` frames,
    processed slice by slice the way the processor does (bus 0, then 1 and 2). */
class EQ3KernelFixture
{
public:
    static constexpr unsigned long maxFrames = 8192;

    explicit EQ3KernelFixture (double sampleRate = 44100.0, int numChannels = 2)
    {
        prepare (sampleRate, numChannels);
        for (auto& channel : input)
            channel.assign (maxFrames, 0.0f);
        for (auto& bus : output)
            for (auto& channel : bus)
                channel.assign (maxFrames, 0.0f);

        inputs.resize (1);
        outputs.resize (3);
        for (std::size_t c = 0; c < 2; ++c)
        {
            inputs[0][c] = input[c].data();
            for (std::size_t bus = 0; bus < 3; ++bus)
                outputs[bus][c] = output[bus][c].data();
        }
    }

    /** init and setup, as the processor's prepare step does. */
    void prepare (double sampleRate, int numChannels)
    {
        kernel.init (numChannels, sampleRate);
        kernel.setup();
    }

    /** Sets the LFO with the parameters `lfo` to `amount` percent on `destination`, free-running
        unless `mode` says otherwise. */
    void setLfo (const EQ3Parameter::LfoIndices& lfo, EQ3Parameter::Destination destination, float amount, EQ3Parameter::SyncMode mode = EQ3Parameter::SyncMode::free)
    {
        kernel.setParameter (lfo.syncMode, EQ3Parameter::valueOf (mode));
        kernel.setParameter (lfo.amount, amount);
        kernel.setParameter (lfo.destination, EQ3Parameter::valueOf (destination));
    }

    /** The work buffer that `destination` of LFO `lfo` (0 for A, 1 for B) is bound to. */
    [[nodiscard]] const float* boundBuffer (int lfo, EQ3Parameter::Destination destination) const
    {
        return kernel.getDestinationGroup (lfo).destinations[static_cast<std::size_t> (destination)].buffer;
    }

    /** Fills both input channels with a sine of `frequencyHz` at amplitude 0.5. */
    void feedSine (float frequencyHz, double sampleRate = 44100.0)
    {
        for (std::size_t i = 0; i < maxFrames; ++i)
            for (auto& channel : input)
                channel[i] = 0.5f * static_cast<float> (std::sin (2.0 * 3.14159265358979 * frequencyHz * static_cast<double> (i) / sampleRate));
    }

    /** Processes frames [start, start + frames) of the host buffers on buses 0..lastBus. */
    void runSlice (unsigned long start, unsigned long frames, long lastBus = 2)
    {
        kernel.setBuffers (inputs, outputs);
        for (long bus = 0; bus <= lastBus; ++bus)
            kernel.process (frames, start, bus);
    }

    /** Processes the first `total` frames in slices of `slice` frames. */
    void run (unsigned long total, unsigned long slice, long lastBus = 2)
    {
        for (unsigned long start = 0; start < total; start += slice)
            runSlice (start, std::min (slice, total - start), lastBus);
    }

    EQ3DSPKernel kernel;
    std::array<std::vector<float>, 2> input;
    std::array<std::array<std::vector<float>, 2>, 3> output;
    std::vector<BufferList> inputs;
    std::vector<BufferList> outputs;
};
