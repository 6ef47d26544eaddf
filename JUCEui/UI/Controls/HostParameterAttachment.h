#pragma once

#include "JUCEui/Processors/ParameterChangeHub.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

/** Ties a control to one host parameter, found by its list index in the processor's change hub.
    Every control holds one (the crossover bar a second).

    From the host: the hub publishes each change, made on any thread, and the control takes the
    latest value on the message thread, from the editor's timer (takeChange). The attachment only
    keeps the hub's change count it saw last, so the thread that changed the parameter never
    touches the control or waits for it.

    To the host: a write that would not change the parameter's value sends nothing. Outside a
    gesture each write is a gesture and an undo step of its own (writeAsOneGesture); between
    beginGesture and endGesture, which nest (a drag that also double-clicks stays one gesture),
    the writes join the open gesture.

    JUCE's SliderAttachment (through its ParameterAttachment) is not used: it hands each change to
    its control as the change happens, synchronously when the change is made on the message thread
    and otherwise by posting a message from the changing thread (triggerAsyncUpdate, which takes
    the message queue's lock, from the audio thread when a host automates there), and its gestures
    neither nest nor let a second parameter join the first one's undo step. Here the editor's timer
    polls instead, at its own rate, and the attachment counts the gesture depth. */
class HostParameterAttachment
{
public:
    HostParameterAttachment() = default;

    HostParameterAttachment (const HostParameterAttachment&) = delete;
    HostParameterAttachment& operator= (const HostParameterAttachment&) = delete;

    /** Attaches to parameter `index` of `hub`, which must outlive the attachment; its current value
        is the first change to take. Returns false, and stays detached, when the index has no host
        parameter. Message thread; at most once. */
    bool attach (ParameterChangeHub& hub, int index);

    /** Whether attach found a host parameter. */
    [[nodiscard]] bool isAttached() const noexcept { return hostParameter != nullptr; }

    /** The host parameter, or null before attach. */
    [[nodiscard]] juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

    /** When a value arrived since the last call, stores it (parameter units) in `value` and
        returns true. Message thread. */
    bool takeChange (float& value) noexcept;

    /** The host parameter's current value in its own units; 0 before attach. */
    [[nodiscard]] float getValue() const;

    /** The host parameter's text for a value in its own units, with its label ("-3.0 dB"). */
    [[nodiscard]] juce::String getText (float value) const;

    /** Starts a gesture, as a new undo step unless `newUndoStep` is false (the second parameter
        of a gesture that moves two). Nested calls are counted. Message thread. */
    void beginGesture (bool newUndoStep = true);

    /** Sends a value (parameter units) to the host, unless the parameter holds it already.
        Message thread. */
    void setValue (float value);

    /** Sends the host parameter's own default (exactly, not through a conversion), unless the
        parameter holds it already. Message thread. */
    void resetToDefault();

    /** Ends the gesture begun by the matching beginGesture. Message thread. */
    void endGesture();

private:
    void write (float normalisedValue);

    ParameterChangeHub* hub = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    int index = -1;
    int gestureDepth = 0;
    std::uint32_t seenChanges = 0;
};
