/*
 * Holds the playable buses in atomics, and one message-thread notice with a counter that editors
 * compare against.
 */
#include "JUCEui/Processors/PlayerStatus.h"

void PlayerStatus::setPlayableOutputBuses (int busCount, int outputs) noexcept
{
    playableOutputBuses.store (busCount);
    deviceOutputs.store (outputs);
}

bool PlayerStatus::isOutputBusPlayable (const juce::AudioProcessor& processor, int bus) const
{
    const auto* found = processor.getBus (false, bus);
    // Until setPlayableOutputBuses is called, the limit is the largest int, so every enabled bus
    // counts.
    return found != nullptr && found->isEnabled() && bus < playableOutputBuses.load();
}

void PlayerStatus::postNotice (const juce::String& text)
{
    notice = text;
    ++noticeCount;
}

bool PlayerStatus::takeNotice (std::uint32_t& seen, juce::String& text) const
{
    if (seen == noticeCount)
        return false;
    seen = noticeCount;
    text = notice;
    return true;
}
