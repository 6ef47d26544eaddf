#include "JUCEui/Processors/PluginProcessor.h"

#include "AudioStuff/Common/BlockLimits.h"
#include "JUCEui/Files/ProductIdentity.h"
#include "JUCEui/Preset/ParameterTree.h"
#include "JUCEui/Processors/HostParameterFactory.h"
#include "JUCEui/Processors/HostParameterGesture.h"
#include "JUCEui/Processors/StateBlob.h"

#include <algorithm>

//==============================================================================
PluginProcessor::PluginProcessor (InstanceKey, std::unique_ptr<DSPKernel> dspKernel, std::string product, std::unique_ptr<PresetManager> manager,
                                  const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings)
    : juce::AudioProcessor (buses)
    , kernel (std::move (dspKernel))
    , parameters (*this, &undoManager, ParameterTree::rootType, HostParameterFactory::createLayout (*kernel->getParameters()))
    , presetManager (std::move (manager))
    , productId (std::move (product))
    , appProperties (settings)
    , startTimeTenthsOfMs (juce::Time::getMillisecondCounterHiRes() * 10.0)
    , hostTransport (*kernel)
{
    // The tree lists its parameters in identifier order; give the state the layout's order.
    parameters.replaceState (createDefaultState());

    changeHub = std::make_unique<ParameterChangeHub> (parameters, *kernel->getParameters(), [this] (int index, float value)
                                                      {
                                                          kernel->setParameter (static_cast<unsigned long> (index), value);
                                                          presetManager->parameterHasChanged(); });
    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        kernel->setParameter (static_cast<unsigned long> (parameter->index), parameter->defaultValue);

    presetManager->init (this, kernel.get(), parameters.copyState());
    retrieveFavoritePresets();
    outgoingMidi.ensureSize (2048);
}

PluginProcessor::~PluginProcessor()
{
    // The hub's receiver uses the preset manager and the kernel.
    changeHub.reset();
    presetManager.reset();
    kernel.reset();
}

juce::ValueTree PluginProcessor::createDefaultState()
{
    juce::ValueTree state (ParameterTree::rootType);

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        state.appendChild (ParameterTree::makeParameter (juce::String (parameter->name), parameter->defaultValue), nullptr);

    return state;
}

//==============================================================================
const juce::String PluginProcessor::getName() const
{
    return getProductIdentity().productName;
}

void PluginProcessor::setCurrentProgram (int index)
{
    // A host's own thread may both process and restore LV2 states: Ardour runs a block on it as it
    // instantiates the plug-in, then loads the preset chosen at insertion and bounces or freezes
    // on it. Handed to the worker, the program would miss the first block.
    if (wrapperType == wrapperType_LV2)
        presetManager->getStateLoader().loadProgramNow (index);
    else
        presetManager->getStateLoader().selectProgram (index);
}

void PluginProcessor::prepareToPlay (double sampleRate, int)
{
    const auto* mainOutput = getBus (false, 0);
    kernel->init (mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0, sampleRate);
    kernel->setup();
    hostTransport.reset();
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Subnormal input (or filter tails decaying into the subnormal range) would otherwise reach the
    // host's output and slow the arithmetic down; the previous mode is restored on return.
    const juce::ScopedNoDenormals noDenormals;
    presetManager->getStateLoader().noteAudioThread();
    checkTransport (buffer.getNumSamples());
    setLatencySamples (static_cast<int> (kernel->getLatency()));

    for (const auto& slice : midiSlicer.slice (midi, buffer.getNumSamples()))
    {
        handleMidiMessages (slice.messages);

        // The kernel's buffers hold maxBlockFrames frames: longer slices are processed in parts.
        for (auto offset = slice.start; offset < slice.end; offset += maxBlockFrames)
        {
            const auto frames = std::min<uint64_t> (maxBlockFrames, slice.end - offset);
            process (buffer, static_cast<unsigned long> (frames), static_cast<unsigned long> (offset));
        }
    }

    // The two buffers swap their storage from block to block, so nothing is allocated or freed.
    outgoingMidi.clear();
    checkOutMidiEvents (outgoingMidi);
    midi.swapWith (outgoingMidi);
}

void PluginProcessor::handleMidiMessages (const std::vector<juce::MidiMessage>& messages)
{
    for (const auto& message : messages)
    {
        // The kernel reads a status byte and two data bytes; shorter messages are padded with 0.
        unsigned char bytes[3] = {};
        const auto count = std::min (message.getRawDataSize(), 3);
        std::copy (message.getRawData(), message.getRawData() + count, bytes);

        const auto sampleOffset = static_cast<long long> (message.getTimeStamp());
        const auto eventTime = static_cast<long long> (juce::Time::getMillisecondCounterHiRes() * 10.0 - startTimeTenthsOfMs + message.getTimeStamp());
        kernel->handleMIDIEvent (bytes, eventTime, sampleOffset);
    }
}

void PluginProcessor::midiPanic()
{
    kernel->midiPanic();
}

void PluginProcessor::checkOutMidiEvents (juce::MidiBuffer&)
{
}

void PluginProcessor::checkTransport (int frames)
{
    hostTransport.read (getPlayHead(), frames);
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // Read as one: never half of a program or state that another thread is putting in place.
    const auto current = presetManager->getStateLoader().current();

    StateBlob blob;
    blob.presetName = current.presetName;
    blob.presetWasModified = current.modified;

    blob.editorSize = getEditorSize();

    destination = blob.write (current.parameters, [this] (juce::ValueTree& state)
                              { presetManager->getExtraStateInformation (&state); });
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto blob = StateBlob::read (data, sizeInBytes);

    if (! blob)
        return;

    // The editor's size belongs to the instance, not to the parameters (nor to presets saved from them).
    if (blob->editorSize)
        setEditorSize (blob->editorSize->width, blob->editorSize->height);

    WholeStateLoader::WholeState restored;
    restored.applyExtras = [this, &blob]
    { presetManager->setExtraStateInformation (blob->xml.get()); };
    restored.presetName = blob->presetName;
    restored.modified = blob->presetWasModified;
    presetManager->getStateLoader().restore ([this, &blob]
                                             { return restoredParameters (*blob); },
                                             std::move (restored));
}

juce::ValueTree PluginProcessor::restoredParameters (const StateBlob& blob)
{
    // The tree resets parameters missing from a state to their defaults, so the state is rebuilt
    // with one number per parameter: the saved one when the blob holds one, else the current value.
    juce::ValueTree state (ParameterTree::rootType);

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
    {
        const juce::String id (parameter->name);
        const auto saved = blob.values.find (id);
        const double value = saved != blob.values.end() ? saved->second : parameters.getRawParameterValue (id)->load();
        state.appendChild (ParameterTree::makeParameter (id, value), nullptr);
    }

    return state;
}

std::optional<EditorSize> PluginProcessor::getEditorSize() const noexcept
{
    const auto size = editorSize.load (std::memory_order_relaxed);
    return size.isValid() ? std::optional (size) : std::nullopt;
}

void PluginProcessor::setEditorSize (int width, int height) noexcept
{
    if (const EditorSize size{width, height}; size.isValid())
        editorSize.store (size, std::memory_order_relaxed);
}

void PluginProcessor::replaceTreeState (juce::ValueTree state)
{
    parameters.replaceState (state);
    kernel->requestClear();
}

juce::ValueTree PluginProcessor::getCurrentTreeState()
{
    return parameters.copyState();
}

ParameterList* PluginProcessor::getParameters()
{
    return kernel->getParameters();
}

//==============================================================================
float PluginProcessor::getParameterValue (int index)
{
    const auto& entry = kernel->getParameters()->getEntries().at (static_cast<size_t> (index));

    if (const auto* value = parameters.getRawParameterValue (entry->name.c_str()))
        return value->load();

    return 0.0f;
}

void PluginProcessor::setParameterValue (int index, float value)
{
    const auto& entry = kernel->getParameters()->getEntries().at (static_cast<size_t> (index));
    pendingParameterValues[entry->name] = value;
}

bool PluginProcessor::idMatchesParameter (juce::String id, int index)
{
    return kernel->getParameters()->getEntries().at (static_cast<size_t> (index))->name == id.toStdString();
}

void PluginProcessor::updateParameters()
{
    for (const auto& [id, value] : pendingParameterValues)
        if (auto* parameter = parameters.getParameter (id.c_str()))
            writeAsOneGesture (*parameter, nullptr, parameter->convertTo0to1 (value));

    pendingParameterValues.clear();
}

PluginProcessor::BackgroundWork::BackgroundWork (PluginProcessor& owner)
    : processor (owner)
{
    startTimerHz (60);
}

PluginProcessor::BackgroundWork::~BackgroundWork()
{
    stopTimer();

    {
        // A callback may already be under way on the message thread (JUCE's stopTimer does not wait
        // for it): the lock waits for it, and the flag turns away one that JUCE starts all the same.
        const std::scoped_lock wait (callbackLock);
        stopped = true;
    }

    processor.presetManager->getStateLoader().stop();
}

void PluginProcessor::BackgroundWork::timerCallback()
{
    const std::scoped_lock work (callbackLock);

    if (! stopped)
        processor.timerCallback();
}

void PluginProcessor::timerCallback()
{
    updateParameters();
    presetManager->sortPresets();
}

void PluginProcessor::undo()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void PluginProcessor::redo()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

void PluginProcessor::randomize()
{
    undoManager.beginNewTransaction();

    // Each value reaches the host as a gesture of its own, as a control's would, all in the one
    // undo step begun above.
    for (const auto& [dspParameter, value] : kernel->randomize())
        if (auto* parameter = changeHub->getHostParameter (dspParameter->index))
            writeAsOneGesture (*parameter, nullptr, parameter->convertTo0to1 (value));

    // The tree records parameter changes into the undo history when it next copies them into its
    // state; do it now, so they all land in this transaction.
    parameters.copyState();
}

juce::String PluginProcessor::updateFavourites (const std::function<juce::String (const juce::String& stored)>& change)
{
    return appProperties.updateFavourites (change);
}

void PluginProcessor::retrieveFavoritePresets()
{
    // An empty text counts too: another instance may have removed the last star.
    presetManager->retrieveFavoritePresets (appProperties.retrieveFavoritePresets());
}
