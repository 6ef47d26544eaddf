/*
 * Maps a parameter index to the kernel's feedback slot and display flag at that position, and
 * gives an empty source when the index falls outside the slots.
 */
#include "JUCEui/UI/Controls/KernelFeedback.h"

FeedbackSource KernelFeedback::sourceOf (int index) const noexcept
{
    const auto at = static_cast<std::size_t> (index);
    if (index < 0 || at >= kernel.feedbackSlots.size())
        return {};
    return {kernel.feedbackSlots[at].get(), kernel.modulationDisplayFlags[at].get()};
}
