#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>
#include <optional>

/** Brings the Standalone's sound back when its audio device goes away and returns: a JACK server
    that stops and starts again, for one. JUCE's device closes itself when its server goes and
    nothing opens it again.

    It tells the user (through `notify`) that the device went away and, while it is gone, opens the
    last setup again every two seconds from the message thread; once the device plays, it says so.
    A setup the user changes meanwhile (another device, or none) ends the waiting. Message thread;
    its audio callback only flips an atomic. */
class AudioDeviceReconnector final : private juce::AudioIODeviceCallback,
                                     private juce::Timer
{
public:
    /** Watches `devices`, telling `notify` what happened, in a sentence for the user. */
    AudioDeviceReconnector (juce::AudioDeviceManager& devices, std::function<void (const juce::String&)> notify);
    ~AudioDeviceReconnector() override;

private:
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int, const juce::AudioIODeviceCallbackContext&) override {}
    void audioDeviceAboutToStart (juce::AudioIODevice*) override { playing = true; }
    void audioDeviceStopped() override { playing = false; }
    void timerCallback() override;

    /** Opens the lost setup again; true when it plays. */
    bool reopen();

    /** The device type and device names the manager holds now. */
    [[nodiscard]] juce::String currentChoice() const;

    /** "The JACK server" or "The audio device "NAME"". */
    [[nodiscard]] juce::String describeLost() const;

    juce::AudioDeviceManager& devices;
    std::function<void (const juce::String&)> notify;
    std::atomic<bool> playing{false};

    /** The setup that played before its device went away, while waiting for it. */
    std::optional<juce::AudioDeviceManager::AudioDeviceSetup> lostSetup;
    juce::String lostType;
    /** currentChoice() when the device went away or after the last attempt to open it again. */
    juce::String leftAs;
    int ticksSinceRetry = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioDeviceReconnector)
};
