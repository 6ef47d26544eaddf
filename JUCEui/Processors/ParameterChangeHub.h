#pragma once

#include "AudioStuff/Common/Parameters/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** The one listener to the host parameters of a parameter tree, built once per processor. It
    resolves each DSP parameter of the kernel's list to its host parameter when it is built, and
    listens to each through a slot that knows the parameter's list index, so a change costs no
    lookup by name.

    A change is handed on twice, both by index: at once to the receiver (the processor, which
    forwards it to the kernel) on the thread that made it, then published as the parameter's
    latest value and change count. Readers (the editor and the attachments of its controls) keep
    the count they saw last and take a change when the count has moved (takeChange). They need no
    registration, any number of them may read one parameter, and none can be called by a change
    in flight while it is being destroyed.

    Threads: changes arrive on any thread, the audio thread included; a slot calls the receiver
    and stores two atomics, nothing else. Readers take changes on the message thread. */
class ParameterChangeHub
{
public:
    /** Receives a changed parameter's list index and value (parameter units), on the thread that
        changed it; it must neither block nor allocate. */
    using Receiver = std::function<void (int index, float value)>;

    /** Listens to the host parameter of every DSP parameter of `list` in `tree`. Message thread,
        before any other thread can change a parameter of the tree. */
    ParameterChangeHub (juce::AudioProcessorValueTreeState& tree, const ParameterList& list, Receiver receiver);

    /** Stops listening; a change being handed on by another thread finishes first. */
    ~ParameterChangeHub();

    ParameterChangeHub (const ParameterChangeHub&) = delete;
    ParameterChangeHub& operator= (const ParameterChangeHub&) = delete;

    /** The host parameter of list index `index`; null for a display-only entry or outside the list. */
    [[nodiscard]] juce::RangedAudioParameter* getHostParameter (int index) const noexcept;

    /** The undo history the tree records into (null without one). */
    [[nodiscard]] juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    /** How many changes of parameter `index` have been published (wrapping); 0 without a host
        parameter. A reader starts from it to take only later changes, or from one less to take
        the current value first. */
    [[nodiscard]] std::uint32_t getChangeCount (int index) const noexcept;

    /** When the change count of parameter `index` differs from `seen`, stores the latest value
        (parameter units) in `value`, sets `seen` to the count and returns true. Message thread. */
    bool takeChange (int index, std::uint32_t& seen, float& value) const noexcept;

private:
    struct Slot;

    [[nodiscard]] const Slot* slotAt (int index) const noexcept;

    juce::AudioProcessorValueTreeState& tree;
    juce::UndoManager* undoManager;
    Receiver receiver;
    // By list index; null where the list has no host parameter.
    std::vector<std::unique_ptr<Slot>> slots;

    JUCE_LEAK_DETECTOR (ParameterChangeHub)
};
