#pragma once

#include "JUCEui/LookAndFeel/WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the text buttons, toggle tags and labels of the header, the preset browser and
    the dialogs. Colours come from each component's TextButton colour ids: buttonColourId (face),
    buttonOnColourId (face when pressed or on), textColourOnId (outline of text buttons) and
    textColourOffId (outline of toggles; transparent black for none). Text buttons keep JUCE's
    text colours and margins. */
class PresetButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetButtonLookAndFeel() = default;

    /** Takes the toggles' text font from `scale`, which must outlive this look-and-feel's use of
        it. Until called, the shared WindowScale::unscaled() is used. */
    void setScale (const WindowScale& scale) noexcept { windowScale = &scale; }
    [[nodiscard]] const WindowScale& getScale() const noexcept { return *windowScale; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    /** JUCE's button text on one line: a text too long for the button is narrowed a little, then
        cut with an ellipsis, instead of wrapping into lines too small to read. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getLabelFont (juce::Label&) override;

private:
    const WindowScale* windowScale = &WindowScale::unscaled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetButtonLookAndFeel)
};
