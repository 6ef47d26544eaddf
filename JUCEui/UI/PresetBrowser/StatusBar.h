#pragma once

#include "JUCEui/LookAndFeel/WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The download progress of a pack: a bar filled in blue up to the progress, with its percentage.
    Message thread. */
class StatusBar : public juce::Component
{
public:
    StatusBar() = default;

    /** The progress, 0 to 1. */
    void setProgress (float newProgress) noexcept { progress = newProgress; }
    [[nodiscard]] float getProgress() const noexcept { return progress; }

    /** The text the bar shows: "DOWNLOADING ... " and the rounded percentage. */
    [[nodiscard]] juce::String getText() const;

    /** Takes the outline width of `scale`, which must outlive this bar's use of it. */
    void setScale (const WindowScale& scale) noexcept { windowScale = &scale; }

    void paint (juce::Graphics& g) override;

private:
    float progress = 0.5f;
    const WindowScale* windowScale = &WindowScale::unscaled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusBar)
};
