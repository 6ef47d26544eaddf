#include "JUCEui/UI/Controls/FeedbackSource.h"

#include <atomic>

// The audio thread writes these words with std::atomic_ref as well.

float FeedbackSource::read (std::size_t channel) const noexcept
{
    return values != nullptr ? std::atomic_ref<const float> (values[channel]).load (std::memory_order_relaxed) : 0.0f;
}

bool FeedbackSource::isModulationShown() const noexcept
{
    return modulationShown != nullptr && std::atomic_ref<const bool> (*modulationShown).load (std::memory_order_relaxed);
}

float FeedbackSource::takeEvent() noexcept
{
    if (values == nullptr)
        return 0.0f;
    // Exchanged, not loaded then stored: an event the audio thread reports in between is taken
    // on this call instead of being overwritten.
    std::atomic_ref<float> first (values[0]);
    auto reported = first.load (std::memory_order_relaxed);
    while (reported > 0.0f && ! first.compare_exchange_weak (reported, 0.0f, std::memory_order_relaxed))
    {
    }
    return reported;
}
