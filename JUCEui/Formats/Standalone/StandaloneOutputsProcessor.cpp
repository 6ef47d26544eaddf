/*
 * Lets JUCE's Standalone player reach every output of a processor with several output buses by
 * wrapping it behind one input bus and one output bus. Each block, the device's input is spread
 * over the wrapped processor's inputs in a buffer sized once in prepareToPlay. The wrapped
 * processor runs in that buffer, and the leading channels are copied back to the device. Preparing
 * also reports to the wrapped processor's player status how many of its buses fit the device.
 * Everything else is passed straight to the wrapped processor.
 */
#include "JUCEui/Formats/Standalone/StandaloneOutputsProcessor.h"

#include "JUCEui/Processors/PluginProcessor.h"

#include <algorithm>

// The base is built first, while `processor` still holds the pointer, so busesCarryingAll reads it
// before `wrapped` takes it over.
StandaloneOutputsProcessor::StandaloneOutputsProcessor (std::unique_ptr<juce::AudioProcessor> processor)
    : juce::AudioProcessor (busesCarryingAll (*processor))
    , wrapped (std::move (processor))
{
}

StandaloneOutputsProcessor::~StandaloneOutputsProcessor() = default;

juce::AudioProcessor::BusesProperties StandaloneOutputsProcessor::busesCarryingAll (juce::AudioProcessor& processor)
{
    // Enabling first makes the channel totals below count every bus, not just the main ones.
    processor.enableAllBuses();
    // A processor with no input still gets a mono input bus; three stereo outputs become one
    // output bus of six discrete channels.
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::canonicalChannelSet (std::max (1, processor.getMainBusNumInputChannels())), true)
        .withOutput ("Outputs", juce::AudioChannelSet::discreteChannels (processor.getTotalNumOutputChannels()), true);
}

const juce::String StandaloneOutputsProcessor::getName() const
{
    return wrapped->getName();
}

bool StandaloneOutputsProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto inputs = layouts.getMainInputChannels();
    const auto outputs = layouts.getMainOutputChannels();
    // With no wrapped input, only a disabled input passes; a layout with fewer outputs is accepted
    // and plays the first channels.
    return inputs <= wrapped->getMainBusNumInputChannels() && outputs >= 1 && outputs <= wrapped->getTotalNumOutputChannels();
}

void StandaloneOutputsProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Sized for the larger side, so 2 inputs and 6 outputs give 6 channels; processBlock never
    // grows it.
    wrappedChannels.setSize (std::max (wrapped->getTotalNumInputChannels(), wrapped->getTotalNumOutputChannels()), maximumBlockSize);
    wrapped->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    wrapped->prepareToPlay (sampleRate, maximumBlockSize);
    setLatencySamples (wrapped->getLatencySamples());
    tellPlayableBuses();
}

void StandaloneOutputsProcessor::tellPlayableBuses()
{
    // The count goes only to a PluginProcessor, the only type carrying a player status.
    auto* status = dynamic_cast<PluginProcessor*> (wrapped.get());
    if (status == nullptr)
        return;

    // A bus is heard when all its channels reach the device's outputs, which carry the buses in order.
    const auto deviceOutputs = getTotalNumOutputChannels();
    // Buses of 2, 2 and 2 channels on a 4-channel device: 2 and 4 fit, 6 breaks, so playable is 2.
    int playable = 0, channels = 0;
    for (int bus = 0; bus < wrapped->getBusCount (false); ++bus)
    {
        channels += wrapped->getChannelCountOfBus (false, bus);
        if (channels > deviceOutputs)
            break;
        ++playable;
    }
    status->getPlayerStatus().setPlayableOutputBuses (playable, deviceOutputs);
}

void StandaloneOutputsProcessor::releaseResources()
{
    wrapped->releaseResources();
}

void StandaloneOutputsProcessor::reset()
{
    wrapped->reset();
}

void StandaloneOutputsProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Clamped, so a block longer than prepared never overruns the buffer.
    const auto frames = std::min (buffer.getNumSamples(), wrappedChannels.getNumSamples());
    // A view of the prepared channels: no allocation for fewer than 32 channels.
    juce::AudioBuffer<float> channels (wrappedChannels.getArrayOfWritePointers(), wrappedChannels.getNumChannels(), frames);
    const auto inputs = getTotalNumInputChannels();

    for (int channel = 0; channel < channels.getNumChannels(); ++channel)
    {
        // Mono device input fills every wrapped input through channel % inputs; output-only
        // channels start silent.
        if (channel < wrapped->getTotalNumInputChannels() && inputs > 0)
            channels.copyFrom (channel, 0, buffer, channel % inputs, 0, frames);
        else
            channels.clear (channel, 0, frames);
    }

    wrapped->setPlayHead (getPlayHead());
    wrapped->processBlock (channels, midi);

    // The outer output count never exceeds the wrapped total (isBusesLayoutSupported), so every
    // index is inside the buffer.
    for (int channel = 0; channel < getTotalNumOutputChannels(); ++channel)
        buffer.copyFrom (channel, 0, channels, channel, 0, frames);
}

double StandaloneOutputsProcessor::getTailLengthSeconds() const
{
    return wrapped->getTailLengthSeconds();
}

bool StandaloneOutputsProcessor::acceptsMidi() const
{
    return wrapped->acceptsMidi();
}

bool StandaloneOutputsProcessor::producesMidi() const
{
    return wrapped->producesMidi();
}

juce::AudioProcessorEditor* StandaloneOutputsProcessor::createEditor()
{
    // Not createEditorIfNeeded: the Standalone window tells only this processor when the editor
    // goes, so the wrapped one must never hold it as its active editor.
    return wrapped->createEditor();
}

bool StandaloneOutputsProcessor::hasEditor() const
{
    return wrapped->hasEditor();
}

int StandaloneOutputsProcessor::getNumPrograms()
{
    return wrapped->getNumPrograms();
}

int StandaloneOutputsProcessor::getCurrentProgram()
{
    return wrapped->getCurrentProgram();
}

void StandaloneOutputsProcessor::setCurrentProgram (int index)
{
    wrapped->setCurrentProgram (index);
}

const juce::String StandaloneOutputsProcessor::getProgramName (int index)
{
    return wrapped->getProgramName (index);
}

void StandaloneOutputsProcessor::changeProgramName (int index, const juce::String& newName)
{
    wrapped->changeProgramName (index, newName);
}

// The blob is the wrapped processor's own, so the settings file's state is checked as that
// processor's state blob.
void StandaloneOutputsProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    wrapped->getStateInformation (destData);
}

void StandaloneOutputsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    wrapped->setStateInformation (data, sizeInBytes);
}
