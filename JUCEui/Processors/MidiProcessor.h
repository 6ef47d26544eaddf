#pragma once

#include "AudioStuff/Instrument/MidiKernel.h"
#include "JUCEui/Processors/KeyboardListener.h"
#include "JUCEui/Processors/PluginProcessor.h"

/** A processor for kernels with MIDI input: it can mirror notes and wheels into an on-screen
    keyboard and reports controllers 113 and 114 as the two axes of an XY pad. Instruments with
    audio output of their own hand the kernel the main output's channels. */
class MidiProcessor : public PluginProcessor
{
public:
    /** Constructs the plug-in processor with the same arguments. */
    MidiProcessor (InstanceKey key, std::unique_ptr<MidiKernel> kernel, std::string productId, std::unique_ptr<PresetManager> presetManager,
                   const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings = AppProperties::Access::readWrite);

    bool supportsMPE() const override { return true; }
    bool hasKeyboard() const override { return true; }

    /** Controller 113 moved; value -1..1. Nothing here. Audio thread. */
    virtual void xAxisValueChanged (float) {}

    /** Controller 114 moved; value -1..1. Nothing here. Audio thread. */
    virtual void yAxisValueChanged (float) {}

    /** Whether the kernel renders into the main output itself; false here. */
    virtual bool hasAudioOutput() const { return false; }

    /** With audio output, hands the kernel the main output's channels; then renders bus 0. */
    void process (juce::AudioBuffer<float>& buffer, unsigned long frameCount, unsigned long offset) override;

    /** Hands every message to the kernel, then mirrors notes, wheels and axes into the keyboard
        (when there is one and a listener is set). Audio thread. */
    void handleMidiMessages (const std::vector<juce::MidiMessage>& messages) override;

    /** Silences the kernel and releases every key of the keyboard. */
    void midiPanic() override;

    /** The keyboard to mirror notes into; not owned, null for none. */
    KeyboardListener* keyboardListener = nullptr;

private:
    MidiKernel* midiKernel;
    BufferList instrumentOutputList;
};
