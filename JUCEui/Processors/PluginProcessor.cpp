#include "JUCEui/Processors/PluginProcessor.h"

#include "AudioStuff/Common/BlockLimits.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/XmlInput.h"
#include "JUCEui/Processors/HostParameterFactory.h"
#include "JUCEui/Processors/ProductIdentity.h"

#include <algorithm>

#include <cmath>

namespace
{
const juce::Identifier stateType{"Parameters"};
const juce::Identifier parameterType{"PARAM"};
const juce::Identifier presetNameProperty{"PresetName"};
const juce::Identifier modifiedProperty{"HasPresetBeenModified"};
const juce::Identifier editorWidthProperty{"EditorWidth"};
const juce::Identifier editorHeightProperty{"EditorHeight"};
constexpr int largestEditorSide = 16384;

bool isNoteEvent (const juce::MidiMessage& message)
{
    return message.isNoteOn() || message.isNoteOff(); // a velocity-0 note-on counts as a note-off
}

/** The XML of a blob in JUCE's binary XML wrapping (magic number, text length, text), as
    getXmlFromBinary reads it, with the text checked before it is parsed; nothing for text that
    is not valid UTF-8 or longer than the limit for state blobs. */
std::unique_ptr<juce::XmlElement> xmlFromBlob (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return nullptr;

    const auto length = std::min (sizeInBytes - 8, static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4))));

    const auto* text = static_cast<const char*> (data) + 8;

    // JUCE's strings assume valid UTF-8: a broken sequence would be read past its end.
    if (length <= 0 || length > InputLimits::stateBlobBytes || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return juce::parseXML (XmlInput::checked (juce::String::fromUTF8 (text, length)));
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
PluginProcessor::PluginProcessor (std::unique_ptr<DSPKernel> dspKernel, std::string product, std::unique_ptr<PresetManager> manager,
                                  const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings)
    : juce::AudioProcessor (buses)
    , kernel (std::move (dspKernel))
    , parameters (*this, &undoManager, stateType, HostParameterFactory::createLayout (*kernel->getParameters()))
    , presetManager (std::move (manager))
    , productId (std::move (product))
    , appProperties (settings)
    , startTimeTenthsOfMs (juce::Time::getMillisecondCounterHiRes() * 10.0)
{
    // The tree lists its parameters in identifier order; give the state the layout's order.
    parameters.replaceState (createDefaultState());

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
    {
        parameters.addParameterListener (parameter->name.c_str(), this);
        kernel->setParameter (static_cast<unsigned long> (parameter->index), parameter->defaultValue);
    }

    presetManager->init (this, kernel.get(), parameters.copyState());
    retrieveFavoritePresets();

    for (const auto& preset : presetManager->getPresets())
    {
        if (preset->isUser())
            continue;

        programPresets.push_back (preset.get());
        programNames.push_back (preset->name);
    }

    followLoadedPreset();
    slices.reserve (64);
    outgoingMidi.ensureSize (2048);

    // Last: a plug-in format may build the processor on a host thread while a message thread of
    // the plug-in's own already runs timers, and the timer's work must not meet a half-built object.
    startTimerHz (60);
}

PluginProcessor::~PluginProcessor()
{
    stopTimerWork();

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        parameters.removeParameterListener (parameter->name.c_str(), this);

    presetManager.reset();
    kernel.reset();
}

juce::ValueTree PluginProcessor::createDefaultState()
{
    juce::ValueTree state (stateType);

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        state.appendChild (juce::ValueTree ("PARAM", {{"id", juce::String (parameter->name)}, {"value", parameter->defaultValue}}), nullptr);

    return state;
}

//==============================================================================
const juce::String PluginProcessor::getName() const
{
    return getProductIdentity().productName;
}

const juce::String PluginProcessor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, getNumPrograms()) ? programNames[static_cast<size_t> (index)] : juce::String();
}

void PluginProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumPrograms()))
        return;

    currentProgram = index;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // A later choice replaces one still waiting for the timer.
        pendingProgram = -1;
        loadProgram (index);
    }
    else
    {
        pendingProgram = index;
    }
}

void PluginProcessor::loadProgram (int index)
{
    presetManager->setPreset (programPresets[static_cast<size_t> (index)]);
}

void PluginProcessor::followLoadedPreset()
{
    const auto found = std::find (programPresets.begin(), programPresets.end(), presetManager->getLoadedPreset());

    if (found != programPresets.end())
        currentProgram = static_cast<int> (found - programPresets.begin());
}

void PluginProcessor::prepareToPlay (double sampleRate, int)
{
    const auto* mainOutput = getBus (false, 0);
    kernel->init (mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0, sampleRate);
    kernel->setup();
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
    checkTransport();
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

void PluginProcessor::checkTransport()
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

    if (const auto quarters = position->getPpqPosition(); quarters.hasValue())
        context.beatPosition = *quarters;
    else if (const auto samples = position->getTimeInSamples(); samples.hasValue() && tempoIsValid)
        // Some hosts (Ardour through LV2) give no quarter-note position; without one the synced
        // LFOs would restart at the same place every block.
        context.beatPosition = static_cast<double> (*samples) / kernel->getSampleRate() * *tempo / 60.0;

    transport.isPlaying = position->getIsPlaying();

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
    const auto presetName = presetManager->getLoadedPresetName();

    auto state = parameters.copyState();
    presetManager->getExtraStateInformation (&state);
    state.setProperty (presetNameProperty, presetName, nullptr);
    state.setProperty (modifiedProperty, presetManager->modified.load(), nullptr);
    if (const auto size = getEditorSize())
    {
        state.setProperty (editorWidthProperty, size->width, nullptr);
        state.setProperty (editorHeightProperty, size->height, nullptr);
    }

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // JUCE's reader parses whatever text a truncated blob still holds, and its XML parser accepts
    // some cut-off documents; the length in the blob's header tells whether the text is complete.
    if (data == nullptr || sizeInBytes < 8 || static_cast<juce::int64> (sizeInBytes) - 8 < juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)))
        return;

    const auto xml = xmlFromBlob (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateType))
        return;

    // The tree takes the first child of any type that carries a parameter's id, and resets
    // parameters missing from a state to their defaults. So the state is rebuilt with one number
    // per parameter: the "value" of its first "PARAM" child when that is a finite number, else its
    // current value. Other elements, repeated ids and stray attributes (a damaged blob, or one
    // from a newer version) are left out.
    const auto restored = juce::ValueTree::fromXml (*xml);
    juce::ValueTree state (stateType);
    state.copyPropertiesFrom (restored, nullptr);
    // The editor's size belongs to the instance, not to the parameters (nor to presets saved from them).
    state.removeProperty (editorWidthProperty, nullptr);
    state.removeProperty (editorHeightProperty, nullptr);
    if (xml->hasAttribute (editorWidthProperty.toString()) && xml->hasAttribute (editorHeightProperty.toString()))
        setEditorSize (xml->getIntAttribute (editorWidthProperty.toString()), xml->getIntAttribute (editorHeightProperty.toString()));

    for (auto* parameter : kernel->getParameters()->getDSPParameters())
    {
        const juce::String id (parameter->name);
        double value = parameters.getRawParameterValue (id)->load();

        for (const auto& child : restored)
        {
            if (child.hasType (parameterType) && child["id"].toString() == id)
            {
                if (const auto saved = static_cast<double> (child["value"]); child.hasProperty ("value") && std::isfinite (saved))
                    value = saved;

                break;
            }
        }

        state.appendChild (juce::ValueTree (parameterType, {{"id", id}, {"value", value}}), nullptr);
    }

    kernel->requestClear();
    parameters.replaceState (state);
    presetManager->setExtraStateInformation (xml.get());
    presetManager->restorePresetFromState (xml->getStringAttribute (presetNameProperty), xml->getBoolAttribute (modifiedProperty, false));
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

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    for (auto* parameter : kernel->getParameters()->getDSPParameters())
        if (parameterID == parameter->name.c_str())
            kernel->setParameter (static_cast<unsigned long> (parameter->index), newValue);

    presetManager->parameterHasChanged();
}

void PluginProcessor::replaceTreeState (juce::ValueTree state)
{
    kernel->requestClear();
    parameters.replaceState (state);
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
    {
        if (auto* parameter = parameters.getParameter (id.c_str()))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            parameter->endChangeGesture();
        }
    }

    pendingParameterValues.clear();
}

void PluginProcessor::stopTimerWork()
{
    stopTimer();

    // A callback may already be under way on the message thread (JUCE's stopTimer does not wait
    // for it): the lock waits for it, and the flag turns away one that JUCE starts all the same.
    const std::scoped_lock wait (timerWorkLock);
    timerWorkStopped = true;
}

void PluginProcessor::timerCallback()
{
    const std::scoped_lock work (timerWorkLock);

    if (timerWorkStopped)
        return;

    updateParameters();

    if (const auto program = pendingProgram.exchange (-1); program >= 0)
        loadProgram (program);

    presetManager->applyRestoredPreset();
    presetManager->sortPresets();
    followLoadedPreset();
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

    for (const auto& [dspParameter, value] : kernel->randomize())
    {
        auto* parameter = parameters.getParameter (dspParameter->name.c_str());

        // Each value reaches the host as a gesture of its own, as a control's would.
        if (parameter != nullptr && value != parameter->convertFrom0to1 (parameter->getValue()))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            parameter->endChangeGesture();
        }
    }

    // The tree records parameter changes into the undo history when it next copies them into its
    // state; do it now, so they all land in this transaction.
    parameters.copyState();
}

void PluginProcessor::saveFavoritePresets (juce::String favourites)
{
    appProperties.saveFavoritePresets (favourites);
}

void PluginProcessor::retrieveFavoritePresets()
{
    // An empty text counts too: another instance may have removed the last star.
    presetManager->retrieveFavoritePresets (appProperties.retrieveFavoritePresets());
}
