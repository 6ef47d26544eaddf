/*
 * Checks that a MidiProcessor turns incoming MIDI into keyboard and axis callbacks while it
 * processes a block. A recording listener collects note, pitch and modulation events as text. A
 * small processor on the test kernel records the x and y axis values it is told about. A panic
 * afterwards must release every key.
 */
#include "AudioStuff/Common/NumberText.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct RecordingKeyboard : KeyboardListener
{
    // Events are kept as text so a whole sequence compares in one EXPECT_EQ; wheel values print
    // with six decimals.
    void notePressed (int note, bool fromKernel) override { events.push_back ("on " + std::to_string (note) + (fromKernel ? " kernel" : "")); }
    void noteReleased (int note, bool fromKernel) override { events.push_back ("off " + std::to_string (note) + (fromKernel ? " kernel" : "")); }
    void pitchWheelMoved (float value) override { events.push_back ("pitch " + NumberText::fixed (value, 6)); }
    void modulationWheelMoved (float value) override { events.push_back ("mod " + NumberText::fixed (value, 6)); }

    std::vector<std::string> events;
};

class KeyboardProcessorBase : public MidiProcessor
{
public:
    explicit KeyboardProcessorBase (InstanceKey key)
        : MidiProcessor (key, std::make_unique<TestEffectKernel>(), "test", std::make_unique<PresetManager>(),
                         BusesProperties().withInput ("Main Input", juce::AudioChannelSet::stereo()).withOutput ("Output 1", juce::AudioChannelSet::stereo()))
    {
    }

    // The test needs no editor, so none is made.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    void xAxisValueChanged (float value) override { axes.emplace_back ('x', value); }
    void yAxisValueChanged (float value) override { axes.emplace_back ('y', value); }

    std::vector<std::pair<char, float>> axes;
};

using KeyboardProcessor = ProcessorInstance<KeyboardProcessorBase>;
} // namespace

TEST (MidiProcessor, MirrorsNotesWheelsAndAxesIntoTheKeyboard)
{
    KeyboardProcessor processor;
    RecordingKeyboard keyboard;
    processor.keyboardListener = &keyboard;
    processor.prepareToPlay (48000.0, 32);

    juce::MidiBuffer midi;
    // Five events at positions 0 to 8: a note-on, controllers 113 (on channel 3), 114 and 1, then
    // a note-on with velocity 0 for the same key.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 113, 127), 1);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 114, 0), 2);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 3);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (0)), 8);
    juce::AudioBuffer<float> buffer (2, 32);
    processor.processBlock (buffer, midi);

    // The velocity-0 note-on arrives as a release, and controller 1 at 127 arrives as a modulation
    // value of 1. Neither axis controller reaches the keyboard.
    EXPECT_EQ (keyboard.events, (std::vector<std::string>{"on 60", "mod 1.000000", "off 60"}));
    ASSERT_EQ (processor.axes.size(), 2u);
    // Controller 113 drives x and controller 114 drives y, with 127 mapping to 1 and 0 mapping to
    // -1. The x value is taken even though it came on channel 3.
    EXPECT_EQ (processor.axes[0], std::make_pair ('x', 1.0f));
    EXPECT_EQ (processor.axes[1], std::make_pair ('y', -1.0f));

    processor.midiPanic();
    // The panic adds one release for each of the 128 MIDI keys to the three events already
    // recorded.
    EXPECT_EQ (keyboard.events.size(), 3u + 128u) << "a panic releases every key";
}
