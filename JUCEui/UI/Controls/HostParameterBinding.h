#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Binds a control to one host parameter of a parameter tree.

    The tree calls back on whatever thread changed the parameter (host automation, the audio
    thread); the callback only stores the value in an atomic and raises a flag, so it touches no
    component and allocates nothing. The control takes the value on the message thread
    (takeChange), usually from the editor's timer.

    Writes from the control go to the host as gestures, so hosts record automation "touch" and
    their own undo correctly; each gesture starts a new step of the tree's undo history. */
class HostParameterBinding : private juce::AudioProcessorValueTreeState::Listener
{
public:
    HostParameterBinding() = default;

    /** Stops listening. */
    ~HostParameterBinding() override;

    HostParameterBinding (const HostParameterBinding&) = delete;
    HostParameterBinding& operator= (const HostParameterBinding&) = delete;

    /** Listens to the parameter `identifier` of `tree` and records its current value as a change
        to take. Returns false, and stays unbound, when the tree has no such parameter. Message
        thread; at most once. */
    bool attach (juce::AudioProcessorValueTreeState& tree, const juce::String& identifier);

    /** Whether attach found the parameter. */
    [[nodiscard]] bool isAttached() const noexcept { return hostParameter != nullptr; }

    /** The host parameter, or null before attach. */
    [[nodiscard]] juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

    /** When a value arrived since the last call, stores it (parameter units) in `value` and
        returns true. Message thread. */
    bool takeChange (float& value) noexcept;

    /** The host parameter's current value in its own units; 0 before attach. */
    [[nodiscard]] float getValue() const;

    /** The host parameter's default value in its own units; 0 before attach. */
    [[nodiscard]] float getDefaultValue() const;

    /** The host parameter's text for a value in its own units, with its label ("-3.0 dB"). */
    [[nodiscard]] juce::String getText (float value) const;

    /** Starts a gesture, as a new undo step unless `newUndoStep` is false (the second parameter
        of a gesture that moves two). Nested calls are counted, so a drag that also double-clicks
        stays one gesture. Message thread. */
    void beginGesture (bool newUndoStep = true);

    /** Sends a value (parameter units) to the host; outside a gesture it is a gesture of its own.
        Message thread. */
    void setValue (float value);

    /** Sends the host parameter's own default (exactly, not through a conversion), as a gesture
        of its own outside one. Message thread. */
    void resetToDefault();

    /** Ends the gesture begun by the matching beginGesture. Message thread. */
    void endGesture();

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::String identifier;
    int gestureDepth = 0;
    std::atomic<float> latestValue{0.0f};
    std::atomic<bool> changed{false};
};
