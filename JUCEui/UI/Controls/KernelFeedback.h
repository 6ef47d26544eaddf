#pragma once

#include "AudioStuff/Common/DSPKernel.h"
#include "JUCEui/UI/Controls/FeedbackSource.h"

/** The kernel's feedback memory as sources by parameter index: what an editor hands its controls
    when it attaches them. The kernel must outlive the sources. */
class KernelFeedback
{
public:
    explicit KernelFeedback (DSPKernel& kernel) noexcept
        : kernel (kernel)
    {
    }

    /** The source of parameter `index`; an empty one outside the list. */
    [[nodiscard]] FeedbackSource sourceOf (int index) const noexcept;

private:
    DSPKernel& kernel;
};
