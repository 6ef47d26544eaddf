#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Gives JUCE's Standalone application every output of a processor with several output buses.

    The Standalone's player drives one input bus and one output bus and switches every other bus
    off. This processor wraps the product's processor with all its buses on and offers one input
    bus (mono or stereo) and one output bus carrying the wrapped processor's output channels in bus
    order (three stereo buses: six channels), so the audio device shows each of them as an output.
    An output bus with fewer channels gets the first ones; missing input channels are silence (no
    input) or copies of the one channel (mono).

    When prepared, it tells the wrapped processor's player status which of its output buses reach
    the device's outputs, so that the editor can mark the others.

    Editor, state and programs are the wrapped processor's. Same threads as the wrapped processor;
    processBlock allocates nothing. */
class StandaloneOutputsProcessor final : public juce::AudioProcessor
{
public:
    /** Wraps `processor`, whose buses it switches on in their default layouts. */
    explicit StandaloneOutputsProcessor (std::unique_ptr<juce::AudioProcessor> processor);

    ~StandaloneOutputsProcessor() override;

    /** The wrapped processor. */
    [[nodiscard]] juce::AudioProcessor& getWrapped() const noexcept { return *wrapped; }

    //==============================================================================
    const juce::String getName() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    /** A new editor of the wrapped processor. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

private:
    /** Switches every bus of `processor` on and returns the two buses that carry all of them. */
    static BusesProperties busesCarryingAll (juce::AudioProcessor& processor);

    /** Tells the wrapped processor's player status how many of its output buses the device plays. */
    void tellPlayableBuses();

    std::unique_ptr<juce::AudioProcessor> wrapped;

    /** The wrapped processor's channels: its input, then every output bus. */
    juce::AudioBuffer<float> wrappedChannels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneOutputsProcessor)
};
