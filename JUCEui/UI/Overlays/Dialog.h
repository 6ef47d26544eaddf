#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A small panel inside the preset browser that asks one question. It covers the browser, dims
    it and takes every press, so nothing below reacts while it is open; a press outside its panel
    does nothing. Escape closes it as its cancel button does. Message thread. */
class Dialog : public juce::Component
{
public:
    Dialog();

    /** Takes the text sizes of `scale`, which must outlive the dialog's use of it. */
    void setScale (const WindowScale& scale) noexcept { lookAndFeel.setScale (scale); }

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** The component that takes the keys while the dialog is open: the dialog itself unless a
        subclass has a field or button for them. */
    [[nodiscard]] virtual juce::Component& getFocusTarget() { return *this; }

protected:
    /** Used by the dialog's labels and buttons. */
    PresetButtonLookAndFeel lookAndFeel;

    /** The question's area, set by the subclass's layout. */
    juce::Rectangle<float> panel;

    /** Gives `button` the dialog's look and the browser's button colours, outlined in `outline`. */
    void styleButton (juce::TextButton& button, juce::Colour outline);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
};
