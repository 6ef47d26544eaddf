#pragma once

#include <cstddef>

/** What the kernel reports for one parameter from the audio thread, as a control sees it: its
    feedback values (one per channel: a meter's levels, a modulated parameter's position) and
    whether the kernel shows its modulation now. The memory is the kernel's and outlives the
    editor; the editor hands each control the sources it shows (see KernelFeedback), so no control
    reaches the kernel itself. An empty source (an entry without feedback, a control outside an
    editor) reads 0 and false. Read on the message thread. */
class FeedbackSource
{
public:
    FeedbackSource() = default;

    /** A view of `values` (null for none) and `modulationShown` (null for none). */
    FeedbackSource (float* values, const bool* modulationShown) noexcept
        : values (values)
        , modulationShown (modulationShown)
    {
    }

    /** Whether the kernel reports values for the parameter. */
    [[nodiscard]] bool hasValues() const noexcept { return values != nullptr; }

    /** The latest value of `channel` (within the parameter's feedback size); 0 without values. */
    [[nodiscard]] float read (std::size_t channel = 0) const noexcept;

    /** Whether the kernel shows the parameter's modulation now; false without a flag. */
    [[nodiscard]] bool isModulationShown() const noexcept;

    /** Reads the first value and, when it reports an event (above 0: a knob's activity), leaves
        0 in its place, so each event is taken once. 0 without values. */
    float takeEvent() noexcept;

private:
    float* values = nullptr;
    const bool* modulationShown = nullptr;
};
