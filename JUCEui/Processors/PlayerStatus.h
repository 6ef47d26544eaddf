#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <limits>

/** What the program playing a processor on an audio device (the Standalone application) tells the
    editor, which never sees the device itself: how many of the processor's output buses reach the
    device, and notices for the user (the device went away, it is back). A plug-in host tells
    nothing, so every output bus the host left enabled counts as playable.

    The playable buses are set on whichever thread prepares the processor and read on the message
    thread, through atomics; notices are posted and taken on the message thread. */
class PlayerStatus
{
public:
    /** The device's output count while no player said otherwise: every bus reaches it. */
    static constexpr int unknownOutputs = std::numeric_limits<int>::max();

    /** The first `busCount` output buses reach the device, which has `deviceOutputs` outputs.
        Any thread. */
    void setPlayableOutputBuses (int busCount, int deviceOutputs) noexcept;

    /** The device's output count, or unknownOutputs. Any thread. */
    [[nodiscard]] int getDeviceOutputs() const noexcept { return deviceOutputs.load(); }

    /** Whether output bus `bus` of `processor` is heard: the host left it enabled and it reaches
        the device. Message thread. */
    [[nodiscard]] bool isOutputBusPlayable (const juce::AudioProcessor& processor, int bus) const;

    /** Shows `text` to the user in the open editor, or in the next one to open. Message thread. */
    void postNotice (const juce::String& text);

    /** The notice posted since the count in `seen`, which it updates; false when none was.
        Message thread. */
    bool takeNotice (std::uint32_t& seen, juce::String& text) const;

    /** The count that takeNotice compares with: an editor starts from it. Message thread. */
    [[nodiscard]] std::uint32_t getNoticeCount() const noexcept { return noticeCount; }

private:
    std::atomic<int> playableOutputBuses{std::numeric_limits<int>::max()};
    std::atomic<int> deviceOutputs{unknownOutputs};
    juce::String notice;
    std::uint32_t noticeCount = 0;
};
