/*
 * Extends the plug-in processor for MIDI kernels. process() may point the kernel at the main
 * output's channels before rendering. handleMidiMessages() passes a slice's messages to the base
 * class first, then mirrors them into the keyboard listener and the XY axes. midiPanic() silences
 * the kernel and then lifts every key.
 */
#include "JUCEui/Processors/MidiProcessor.h"

MidiProcessor::MidiProcessor (InstanceKey key, std::unique_ptr<MidiKernel> kernel, std::string productId, std::unique_ptr<PresetManager> presetManager,
                              const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings)
    : PluginProcessor (key, std::move (kernel), std::move (productId), std::move (presetManager), buses, settings)
    , midiKernel (static_cast<MidiKernel*> (getKernel()))
{
}

void MidiProcessor::process (juce::AudioBuffer<float>& buffer, unsigned long frameCount, unsigned long offset)
{
    if (hasAudioOutput())
    {
        // The pointers are taken anew on each call, as the buffer passed in may differ from block
        // to block; at most BufferList::maxChannels of them are handed over.
        const auto channels = std::min<int> (getChannelCountOfBus (false, 0), static_cast<int> (BufferList::maxChannels));

        for (int channel = 0; channel < channels; ++channel)
            instrumentOutputList[static_cast<size_t> (channel)] = buffer.getWritePointer (getChannelIndexInProcessBlockBuffer (false, 0, channel));

        midiKernel->setBuffers (&instrumentOutputList);
    }

    midiKernel->process (frameCount, offset, 0);
}

void MidiProcessor::handleMidiMessages (const std::vector<juce::MidiMessage>& messages)
{
    PluginProcessor::handleMidiMessages (messages);

    if (! hasKeyboard() || keyboardListener == nullptr)
        return;

    for (const auto& message : messages)
    {
        if (message.isNoteOn())
            keyboardListener->notePressed (message.getNoteNumber(), false);
        else if (message.isNoteOff())
            keyboardListener->noteReleased (message.getNoteNumber(), false);
        else if (message.isPitchWheel() && message.getChannel() == 1)
            keyboardListener->pitchWheelMoved (static_cast<float> (message.getPitchWheelValue()) / 16383.0f);
        else if (message.isControllerOfType (1) && message.getChannel() == 1)
            keyboardListener->modulationWheelMoved (static_cast<float> (message.getControllerValue()) / 127.0f);
        else if (message.isControllerOfType (113))
            xAxisValueChanged (static_cast<float> (message.getControllerValue()) / 127.0f * 2.0f - 1.0f);
        else if (message.isControllerOfType (114))
            yAxisValueChanged (static_cast<float> (message.getControllerValue()) / 127.0f * 2.0f - 1.0f);
    }
}

void MidiProcessor::midiPanic()
{
    PluginProcessor::midiPanic();

    // Only the listener is checked here, not hasKeyboard(), and all 128 note numbers are released
    // whether or not they were down.
    if (keyboardListener != nullptr)
        for (int note = 0; note < 128; ++note)
            keyboardListener->noteReleased (note, false);
}
