#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the editor's tooltips: the interface's own typeface and palette instead of JUCE's
    default font, on one balanced block of lines at most 400 pixels wide. */
class TooltipLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TooltipLookAndFeel();

    /** The font tooltips are set in. Message thread. */
    [[nodiscard]] static juce::Font getTooltipFont();

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipLookAndFeel)
};
