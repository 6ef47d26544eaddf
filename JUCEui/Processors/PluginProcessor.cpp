#include "JUCEui/Processors/PluginProcessor.h"

#include "AudioStuff/Common/BlockLimits.h"
#include "JUCEui/Processors/HostParameterFactory.h"
#include "JUCEui/Processors/HostParameterGesture.h"
#include "JUCEui/Processors/ProductIdentity.h"
#include "JUCEui/Processors/StateBlob.h"

#include <algorithm>

#include <cmath>

namespace
{
constexpr int largestEditorSide = 16384;

bool isNoteEvent (const juce::MidiMessage& message)
{
    return message.isNoteOn() || message.isNoteOff(); // a velocity-0 note-on counts as a note-off
}
} // namespace

//==============================================================================
PluginProcessor::MidiEventBlock::MidiEventBlock (uint64_t startFrame, uint64_t endFrame, const juce::MidiMessage& first)
    : start (startFrame)
    , end (endFrame)
    , messages{first}
{
}

PluginProcessor::MidiEventBlock::MidiEventBlock (uint64_t startFrame, uint64_t endFrame)
    : start (startFrame)
    , end (endFrame)
{
}

//==============================================================================
PluginProcessor::PluginProcessor (InstanceKey, std::unique_ptr<DSPKernel> dspKernel, std::string product, std::unique_ptr<PresetManager> manager,
                                  const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings)
    : juce::AudioProcessor (buses)
    , kernel (std::move (dspKernel))
    , parameters (*this, &undoManager, StateBlob::stateType, HostParameterFactory::createLayout (*kernel->getParameters()))
    , presetManager (std::move (manager))
    , productId (std::move (product))
    , appProperties (settings)
    , startTimeTenthsOfMs (juce::Time::getMillisecondCounterHiRes() * 10.0)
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
    programs = std::make_unique<HostPrograms> (*presetManager);
    slices.reserve (64);
    outgoingMidi.ensureSize (2048);
}

PluginProcessor::~PluginProcessor()
{
    // The hub's receiver uses the preset manager and the kernel.
    changeHub.reset();
    programs.reset();
    presetManager.reset();
    kernel.reset();
}

juce::ValueTree PluginProcessor::createDefaultState()
{
    juce::ValueTree state (StateBlob::stateType);

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        state.appendChild (juce::ValueTree ("PARAM", {{"id", juce::String (parameter->name)}, {"value", parameter->defaultValue}}), nullptr);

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
        programs->loadNow (index);
    else
        programs->select (index);
}

void PluginProcessor::prepareToPlay (double sampleRate, int)
{
    const auto* mainOutput = getBus (false, 0);
    kernel->init (mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0, sampleRate);
    kernel->setup();
    beatClock.reset();
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
PluginProcessor::MidiEventBlock& PluginProcessor::addSlice (uint64_t start, uint64_t end)
{
    if (sliceCount == slices.size())
        slices.emplace_back (start, end);

    auto& slice = slices[sliceCount++];
    slice.start = start;
    slice.end = end;
    slice.messages.clear();
    return slice;
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Subnormal input (or filter tails decaying into the subnormal range) would otherwise reach the
    // host's output and slow the arithmetic down; the previous mode is restored on return.
    const juce::ScopedNoDenormals noDenormals;
    programs->noteAudioThread();
    checkTransport (buffer.getNumSamples());
    setLatencySamples (static_cast<int> (kernel->getLatency()));

    const auto length = static_cast<uint64_t> (buffer.getNumSamples());
    sliceCount = 0;
    auto* current = &addSlice (0, length);

    for (const auto metadata : midi)
    {
        // Hosts keep events inside the block; one that is not is handled at the block's end.
        const auto position = std::min (static_cast<uint64_t> (std::max (0, metadata.samplePosition)), length);
        const juce::MidiMessage message (metadata.data, metadata.numBytes, static_cast<double> (metadata.samplePosition));

        if (isNoteEvent (message) && position != current->start)
        {
            current->end = position;
            current = &addSlice (position, length);
        }

        current->messages.push_back (message);
    }

    for (size_t i = 0; i < sliceCount; ++i)
    {
        const auto& slice = slices[i];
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
    auto* playHead = getPlayHead();

    if (playHead == nullptr)
        return;

    const auto position = playHead->getPosition();

    if (! position.hasValue())
        return;

    auto& context = kernel->musicalContext;
    auto& transport = kernel->transportState;

    // A tempo of 0, a negative one or NaN would make the synced LFO positions infinite.
    const auto tempo = position->getBpm();
    const auto tempoIsValid = tempo.hasValue() && std::isfinite (*tempo) && *tempo > 0.0;

    if (tempoIsValid)
        context.tempo = *tempo;

    if (const auto signature = position->getTimeSignature(); signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
    {
        context.timeSignatureNumerator = static_cast<double> (signature->numerator);
        context.timeSignatureDenominator = static_cast<int64_t> (signature->denominator);
    }

    transport.isPlaying = position->getIsPlaying();
    const auto beatsPerFrame = context.tempo / 60.0 / kernel->getSampleRate();

    if (const auto quarters = position->getPpqPosition(); quarters.hasValue())
        context.beatPosition = beatClock.blockStart (*quarters, beatsPerFrame, frames, transport.isPlaying);
    else if (const auto samples = position->getTimeInSamples(); samples.hasValue() && tempoIsValid)
        // Some hosts (Ardour through LV2) give no quarter-note position; without one the synced
        // LFOs would restart at the same place every block.
        context.beatPosition = beatClock.blockStart (static_cast<double> (*samples) / kernel->getSampleRate() * *tempo / 60.0, beatsPerFrame, frames, transport.isPlaying);
    else
        beatClock.reset();

    if (const auto samples = position->getTimeInSamples(); samples.hasValue())
        transport.samplePosition = static_cast<double> (*samples);

    if (const auto loop = position->getLoopPoints(); loop.hasValue())
    {
        transport.loopStartBeat = loop->ppqStart;
        transport.loopEndBeat = loop->ppqEnd;
    }
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // Never half of a program or state that another thread is loading.
    const auto hold = presetManager->getLoadSequence().hold();

    StateBlob blob;
    blob.presetName = presetManager->getLoadedPresetName();
    blob.presetWasModified = presetManager->modified.load();

    if (const auto size = getEditorSize())
        blob.editorSize = std::pair (size->width, size->height);

    destination = blob.write (parameters.copyState(), [this] (juce::ValueTree& state)
                              { presetManager->getExtraStateInformation (&state); });
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The latest change: a program chosen before and still pending never applies after it.
    const auto change = presetManager->getLoadSequence().holdAsLatest();
    restoreState (data, sizeInBytes);
    programs->followRestoredPreset (presetManager->getLoadedPresetName());
}

void PluginProcessor::restoreState (const void* data, int sizeInBytes)
{
    auto blob = StateBlob::read (data, sizeInBytes);

    if (! blob)
        return;

    // The editor's size belongs to the instance, not to the parameters (nor to presets saved from them).
    if (blob->editorSize)
        setEditorSize (blob->editorSize->first, blob->editorSize->second);

    // The tree resets parameters missing from a state to their defaults, so the state is rebuilt
    // with one number per parameter: the saved one when the blob holds one, else the current value.
    juce::ValueTree state (StateBlob::stateType);

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
    {
        const juce::String id (parameter->name);
        const auto saved = blob->values.find (id);
        const double value = saved != blob->values.end() ? saved->second : parameters.getRawParameterValue (id)->load();
        state.appendChild (juce::ValueTree (StateBlob::parameterType, {{"id", id}, {"value", value}}), nullptr);
    }

    parameters.replaceState (state);
    // After the values were handed over, so that the block that clears takes them all at once.
    kernel->requestClear();
    presetManager->setExtraStateInformation (blob->xml.get());
    presetManager->restorePresetFromState (blob->presetName, blob->presetWasModified);
}

std::optional<PluginProcessor::EditorSize> PluginProcessor::getEditorSize() const noexcept
{
    const auto packed = editorSize.load (std::memory_order_relaxed);
    if (packed == 0)
        return std::nullopt;
    return EditorSize{static_cast<int> (packed >> 32), static_cast<int> (packed & 0xffffffffu)};
}

void PluginProcessor::setEditorSize (int width, int height) noexcept
{
    if (width < 1 || height < 1 || width > largestEditorSide || height > largestEditorSide)
        return;
    editorSize.store ((static_cast<std::uint64_t> (width) << 32) | static_cast<std::uint64_t> (height), std::memory_order_relaxed);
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

    processor.programs->stop();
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
    presetManager->applyRestoredPreset();
    presetManager->sortPresets();
    programs->followLoadedPreset();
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
