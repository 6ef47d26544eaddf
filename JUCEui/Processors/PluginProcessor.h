#pragma once

#include "AudioStuff/Common/DSPKernel.h"
#include "JUCEui/Preset/PresetManager.h"
#include "JUCEui/Preset/PresetManagerDelegate.h"
#include "JUCEui/Processors/AppProperties.h"
#include "JUCEui/Processors/EditorSize.h"
#include "JUCEui/Processors/HostTransport.h"
#include "JUCEui/Processors/MidiBlockSlicer.h"
#include "JUCEui/Processors/ParameterChangeHub.h"
#include "JUCEui/Processors/PlayerStatus.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

template <typename Processor>
class ProcessorInstance;
class StateBlob;

/** The bridge between the host and a DSP kernel. It publishes every DSP parameter of the kernel as
    a host parameter in a parameter tree (with undo), forwards parameter changes to the kernel
    through its change hub (which the editor reads too),
    copies the host's tempo and transport into the kernel (HostTransport), cuts each host block into
    slices at MIDI note events (MidiBlockSlicer) and calls the kernel per slice, in parts of at most
    maxBlockFrames frames (the kernel's limit).
    It owns the kernel, the preset manager, the undo manager and the settings file.

    Threads: processBlock and what it calls run on the audio thread and neither allocate (for
    blocks without MIDI) nor lock nor touch files. A parameter change reaches the kernel on whichever
    thread made it. Everything else (state aside, which the host may call on any thread) belongs to the
    message thread, including the 60 Hz timer that pushes editor writes to the host and lets the
    preset manager finish a pending sort of its list. Host program changes and state restores run
    on any thread through the preset manager's WholeStateLoader, the one owner of whole-state
    changes (with a worker thread for programs chosen on the audio thread). Construction and
    destruction may run on a host thread while the plug-in's own message thread runs timers: the
    timer's and the program worker's work (BackgroundWork) belongs to the concrete processor
    (ProcessorInstance), which starts it once the whole processor is built and ends it before any
    part of the processor is destroyed. */
class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate
{
public:
    /** Passed to the constructor of every processor class; only ProcessorInstance makes one, so a
        processor exists only as a ProcessorInstance, with its background work. */
    class InstanceKey
    {
        InstanceKey() = default;
        template <typename Processor>
        friend class ProcessorInstance;
    };

    /** The processor's work off the calling threads: the 60 Hz timer that runs timerCallback on the
        message thread, and the host program worker (WholeStateLoader). It runs from construction to
        destruction, so ProcessorInstance holds it as a member of the most-derived class: built
        after every part of the processor and destroyed before any. */
    class BackgroundWork final : private juce::Timer
    {
    public:
        /** Starts the timer. */
        explicit BackgroundWork (PluginProcessor& processor);

        /** Stops the timer and waits for a callback under way on the message thread, then ends the
            program worker after a load under way; no timer or worker work runs afterwards. Any
            thread. */
        ~BackgroundWork() override;

    private:
        void timerCallback() override;

        PluginProcessor& processor;
        // Held by a callback and by the destructor, which sets the flag.
        std::mutex callbackLock;
        bool stopped = false;

        JUCE_DECLARE_NON_COPYABLE (BackgroundWork)
    };

    /** Takes the kernel and the preset manager, publishes the kernel's parameters, pushes every
        default into the kernel, initialises the preset manager (which loads the default preset) and
        reads the favourite presets. productId identifies the product to the editor's design;
        `settings` says whether the settings file may be written. */
    PluginProcessor (InstanceKey key, std::unique_ptr<DSPKernel> kernel, std::string productId, std::unique_ptr<PresetManager> presetManager,
                     const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings = AppProperties::Access::readWrite);

    /** Deletes the kernel and the preset manager (the background work has ended before, see
        BackgroundWork). The favourites are not saved here: every change
        was written to the settings file when it was made, and a save now would overwrite the
        stars that other instances set since. */
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool hasEditor() const override { return true; }

    /** The host's program list: the default preset, then the factory presets, in list order
        (user presets come and go while a host caches the list, so they are not programs). */
    int getNumPrograms() override { return presetManager->getStateLoader().getNumPrograms(); }

    /** The program of the preset loaded or restored last, or of the last program chosen. Any thread. */
    int getCurrentProgram() override { return presetManager->getStateLoader().getCurrentProgram(); }

    /** Loads program `index` as the preset browser loads a preset (see WholeStateLoader): from any
        thread but the audio thread it is in effect for the next block once this returns; from the
        audio thread, which it neither locks nor allocates on, within milliseconds. As an LV2
        plug-in it is always in effect for the next block: JUCE's LV2 wrapper chooses programs only
        in the state interface's restore, which hosts never call while a block is processed and
        which may block, so the program loads on the calling thread, whichever thread processed
        the last block. Indices outside the list are ignored. Any thread. */
    void setCurrentProgram (int index) override;

    /** Program `index`'s preset name; empty outside the list. Any thread. */
    const juce::String getProgramName (int index) override { return presetManager->getStateLoader().getProgramName (index); }
    void changeProgramName (int, const juce::String&) override {}

    /** Initialises the kernel for the channel count of output bus 0 (0 without one) and
        sampleRate, then sets it up. The block size is not used. Message thread, not while
        processing. */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}

    /** True when output bus 0 is mono or stereo and input bus 0 has the same layout. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Copies the transport into the kernel, reports its latency, cuts the block into slices at
        note events and calls the kernel for each slice (in parts of at most maxBlockFrames frames); the MIDI
        buffer comes back with what checkOutMidiEvents produced. Subnormal numbers are flushed to
        zero while it runs. Audio thread. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    /** Writes the state blob: the parameter tree as XML with "PresetName" and
        "HasPresetBeenModified" (and "EditorWidth" and "EditorHeight" once an editor has been
        open), in JUCE's binary XML wrapping (see StateBlob): nothing else, so the blob is never
        larger than setStateInformation accepts. */
    void getStateInformation (juce::MemoryBlock& destination) override;

    /** Restores a blob written by getStateInformation. A blob that is not binary XML, or whose
        root is not "Parameters" (including truncated ones), changes nothing. A parameter whose
        value in the blob is not a finite number ("loud", "", "1k", "nan") keeps its current value,
        as does one missing from the blob. A valid editor size in it becomes the size the next
        editor opens at; a blob without one keeps the current. The restore is the latest change of
        the whole state (see WholeStateLoader): a program chosen before it and still pending never
        applies after it, and the next block plays it. Any thread but the audio thread. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** Whether the editor shows a keyboard; false here. */
    virtual bool hasKeyboard() const { return false; }

    /** Sets every randomisable parameter to a random value, as one undoable step. Message thread. */
    virtual void randomize();

    /** Loads a complete parameter state (a preset): clears the kernel's signal state and the undo
        history. Message thread. */
    void replaceTreeState (juce::ValueTree state) override;

    /** A read-modify-write of the favourites text of the settings file, under its lock.
        Message thread. */
    juce::String updateFavourites (const std::function<juce::String (const juce::String& stored)>& change) override;

    /** Reads the favourites text from the settings file and, when there is any, hands it to the
        preset manager. Message thread. */
    void retrieveFavoritePresets() override;

    /** The kernel's parameter list. */
    ParameterList* getParameters() override;

    /** A deep copy of the parameter tree's current state. */
    juce::ValueTree getCurrentTreeState() override;

    /** Pushes the values written by the editor since the last tick to the host and lets the preset
        manager finish a pending sort. Message thread, 60 times a second (see BackgroundWork). */
    void timerCallback();

    /** Hands each message to the kernel with its sample position and an event time in tenths of
        a millisecond since construction (plus the sample position). Audio thread. */
    virtual void handleMidiMessages (const std::vector<juce::MidiMessage>& messages);

    /** Renders frameCount frames from offset of the host buffer (at most maxBlockFrames). Audio thread. */
    virtual void process (juce::AudioBuffer<float>& buffer, unsigned long frameCount, unsigned long offset) = 0;

    /** Silences the kernel's notes. */
    virtual void midiPanic();

    /** Fills `out` with MIDI to send to the host; nothing here. Audio thread. */
    virtual void checkOutMidiEvents (juce::MidiBuffer& out);

    //==============================================================================
    /** The current value, in parameter units, of the parameter at `index` of the kernel's list;
        0 for a display-only entry. Throws std::out_of_range outside the list. Message thread. */
    float getParameterValue (int index);

    /** Asks for the parameter at `index` to become `value` (parameter units); the next timer tick
        pushes it to the host as one gesture. Throws std::out_of_range outside the list. Message
        thread. */
    void setParameterValue (int index, float value);

    /** Pushes the pending editor writes to the host in identifier order and forgets them. Message
        thread. */
    void updateParameters();

    /** Whether the parameter at `index` has identifier `id`. Throws std::out_of_range outside the
        list. */
    bool idMatchesParameter (juce::String id, int index);

    /** Undoes one step, when there is one. Message thread. */
    void undo();

    /** Redoes one step, when there is one. Message thread. */
    void redo();

    /** Copies the host's tempo, metre, position and transport into the kernel (see HostTransport).
        `frames` is the block's length. Audio thread. */
    void checkTransport (int frames);

    //==============================================================================
    /** The kernel. */
    DSPKernel* getKernel() const noexcept { return kernel.get(); }

    /** The preset manager. */
    PresetManager* getPresetManager() const noexcept { return presetManager.get(); }

    /** The parameter tree. */
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return parameters; }

    /** The one listener to the tree's parameters, by list index: it hands each change to the
        kernel (marking the preset modified) and publishes it for the editor. */
    ParameterChangeHub& getParameterChangeHub() noexcept { return *changeHub; }

    /** The undo history. */
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    /** The product identifier given at construction. */
    const std::string& getProductId() const noexcept { return productId; }

    /** Page last shown by the editor, kept across editor instances. Message thread. */
    int editorPageIndex = 0;

    /** The height at scale 1 of the first editor of this instance, so that later editors scale
        against the same height; 0 until an editor opened. Message thread. */
    float editorInitialHeight = 0.0f;

    /** The last editor size (also kept in the state), or nothing while no editor has been open.
        Any thread. */
    [[nodiscard]] std::optional<EditorSize> getEditorSize() const noexcept;

    /** Remembers the editor's size; sizes that are not EditorSize::isValid are ignored. Any thread. */
    void setEditorSize (int width, int height) noexcept;

    /** What the program playing this processor tells the editor about its audio device. */
    [[nodiscard]] PlayerStatus& getPlayerStatus() noexcept { return playerStatus; }

private:
    juce::ValueTree createDefaultState();
    juce::ValueTree restoredParameters (const StateBlob& blob);

    std::unique_ptr<DSPKernel> kernel;
    // The undo manager is built before the tree, which records into it as soon as it exists.
    juce::UndoManager undoManager{30000, 30};
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<ParameterChangeHub> changeHub;
    std::unique_ptr<PresetManager> presetManager;
    std::string productId;
    // 0 by 0 while no editor has been open.
    std::atomic<EditorSize> editorSize{EditorSize{}};
    std::map<std::string, float> pendingParameterValues;
    AppProperties appProperties;
    double startTimeTenthsOfMs;

    MidiBlockSlicer midiSlicer;
    juce::MidiBuffer outgoingMidi;
    HostTransport hostTransport;
    PlayerStatus playerStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
