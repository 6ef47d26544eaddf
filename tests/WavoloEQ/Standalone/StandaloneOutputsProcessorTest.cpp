/*
 * Tests that a StandaloneOutputsProcessor wrapping WavoloEQProcessor exposes its three output
 * buses as one six-channel main output and plays through a player on a two- or six-output device.
 * Further tests check that it processes without allocating and that the audio device manager
 * offers JACK and ALSA. peaksOfDeviceOutputs routes bands, wraps the processor, disables non-main
 * buses, then drives an AudioProcessorPlayer through FakeDevice callbacks and records each
 * output's peak. FakeDevice reports only a fixed rate, block size and active channel masks.
 */
#include "JUCEui/Formats/Standalone/StandaloneOutputsProcessor.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/ScopedAllocationCounter.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <gtest/gtest.h>

#include <array>

// The Standalone application drives the processor as below: a player on an audio device with one
// set of inputs and outputs, after switching every bus but the main ones off.
namespace
{
// Used for the device's buffer size and for every buffer, so each callback passes exactly one full
// block.
constexpr int blockSize = 256;

/** An audio device with the given numbers of active inputs and outputs. */
class FakeDevice final : public juce::AudioIODevice
{
public:
    FakeDevice (int inputs, int outputs)
        : juce::AudioIODevice ("Fake", "Fake")
    {
        // setRange (0, n, true) sets the first n bits, so inputs = 2 marks channels 0 and 1
        // active.
        activeInputs.setRange (0, inputs, true);
        activeOutputs.setRange (0, outputs, true);
    }

    juce::StringArray getOutputChannelNames() override { return {}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {48000.0}; }
    juce::Array<int> getAvailableBufferSizes() override { return {blockSize}; }
    int getDefaultBufferSize() override { return blockSize; }
    // open and start do nothing, because the test calls the player's device callbacks itself
    // instead of a device thread calling them.
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::BigInteger activeInputs, activeOutputs;
};

/** The peak of each device output after a few blocks of noise at the inputs, played through a
    Standalone-wrapped processor whose mid band goes to output bus 2 and high band to bus 3. */
std::vector<float> peaksOfDeviceOutputs (int deviceOutputs)
{
    auto processor = std::make_unique<WavoloEQProcessor>();
    auto& tree = processor->getValueTreeState();
    // Values are output indices in the parameters' own units: 1 and 2 send mid and high to buses 2
    // and 3, as the doc comment above states.
    for (const auto& [id, value] : {std::pair{"EQOutputMid", 1.0f}, std::pair{"EQOutputHigh", 2.0f}})
        tree.getParameter (id)->setValueNotifyingHost (tree.getParameter (id)->convertTo0to1 (value));

    // The processor is moved into the wrapper, which owns it from here on; the tree reference
    // taken above is not used after this.
    StandaloneOutputsProcessor standalone (std::move (processor));
    // Done before the player takes the wrapper, in the order the Standalone application follows as
    // described above.
    standalone.disableNonMainBuses();
    juce::AudioProcessorPlayer player;
    player.setProcessor (&standalone);
    FakeDevice device (2, deviceOutputs);
    // Prepares the player and wrapper from the device's channel counts, rate and block size; this
    // must come before any IO callback.
    player.audioDeviceAboutToStart (&device);

    juce::AudioBuffer<float> inputs (2, blockSize), outputs (deviceOutputs, blockSize);
    // A fixed seed makes the noise, and so the peaks, repeat from run to run.
    juce::Random random (7);
    std::vector<float> peaks (static_cast<std::size_t> (deviceOutputs), 0.0f);
    for (int block = 0; block < 8; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                inputs.setSample (channel, i, random.nextFloat() - 0.5f);

        // Two device inputs in and deviceOutputs channels out, one block per call, as a device
        // thread would deliver them.
        player.audioDeviceIOCallbackWithContext (inputs.getArrayOfReadPointers(), 2, outputs.getArrayOfWritePointers(), deviceOutputs, blockSize, {});
        // Peaks accumulate over all eight blocks, so one block with signal is enough for a channel
        // to pass the 0.01 threshold.
        for (int channel = 0; channel < deviceOutputs; ++channel)
            peaks[static_cast<std::size_t> (channel)] = std::max (peaks[static_cast<std::size_t> (channel)], outputs.getMagnitude (channel, 0, blockSize));
    }

    // The player holds only a raw pointer to the wrapper, so it is stopped and detached before the
    // wrapper goes out of scope.
    player.audioDeviceStopped();
    player.setProcessor (nullptr);
    return peaks;
}
} // namespace

TEST (StandaloneOutputsProcessor, OffersEveryOutputBusAsDeviceOutputs)
{
    // Six device outputs give two channels each for the main bus, bus 2 and bus 3.
    const auto peaks = peaksOfDeviceOutputs (6);
    for (const auto peak : peaks)
        EXPECT_GT (peak, 0.01f) << "each band is heard on its bus: main, 2 and 3";

    // A fresh wrapper, with no buses disabled, shows the channel counts it offers a device.
    StandaloneOutputsProcessor standalone (std::make_unique<WavoloEQProcessor>());
    EXPECT_EQ (standalone.getMainBusNumOutputChannels(), 6) << "the Standalone opens six outputs";
    EXPECT_EQ (standalone.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (standalone.getWrapped().getBusCount (false), 3);
    EXPECT_EQ (standalone.getName(), "KELMOR Wavolo EQ");
}

TEST (StandaloneOutputsProcessor, ADeviceWithTwoOutputsPlaysTheMainBus)
{
    // With two device outputs only the main stereo pair reaches the device, and both of its
    // channels must still carry signal.
    const auto peaks = peaksOfDeviceOutputs (2);
    ASSERT_EQ (peaks.size(), 2u);
    EXPECT_GT (peaks[0], 0.01f);
    EXPECT_GT (peaks[1], 0.01f);
}

TEST (StandaloneOutputsProcessor, ProcessingAllocatesNothing)
{
    StandaloneOutputsProcessor standalone (std::make_unique<WavoloEQProcessor>());
    standalone.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (6, blockSize);
    juce::MidiBuffer midi;
    // The first block after prepareToPlay runs before the counter exists, so only the second,
    // steady-state block is measured.
    standalone.processBlock (buffer, midi);

    ScopedAllocationCounter counter;
    standalone.processBlock (buffer, midi);
    // Counts only allocations made between the counter's construction and this check, that is
    // during the second block.
    EXPECT_EQ (counter.getAllocations(), 0u);
}

TEST (StandaloneAudio, OffersJackAmongTheDeviceTypes)
{
    // A default AudioDeviceManager lists the device types built into this program. The full list
    // is printed when either JACK or ALSA is missing.
    juce::AudioDeviceManager devices;
    juce::StringArray types;
    for (const auto* type : devices.getAvailableDeviceTypes())
        types.add (type->getTypeName());

    EXPECT_TRUE (types.contains ("JACK")) << types.joinIntoString (", ");
    EXPECT_TRUE (types.contains ("ALSA")) << types.joinIntoString (", ");
}
