#pragma once

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/LookAndFeel/WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Parameter;

/** Base of the controls' look-and-feels: the control's colour, the parameter it shows, its grey
    state, and the size rules of the editor it sits in. Message thread. */
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CommonLookAndFeel() = default;

    /** The parameter's text for a UI value; empty without a parameter or when the value has no
        text (an index outside the parameter's names). */
    [[nodiscard]] juce::String updateValueText (float value) const;

    /** Draws with the size rules of `scale`, which must outlive this look-and-feel's use of it.
        Until called, the shared WindowScale::unscaled() is used. */
    void setScale (const WindowScale& scale) noexcept { windowScale = &scale; }
    [[nodiscard]] const WindowScale& getScale() const noexcept { return *windowScale; }

    [[nodiscard]] float getLineWidth() const { return windowScale->getLineWidth(); }
    [[nodiscard]] float getRectLineWidth() const { return windowScale->getRectLineWidth(); }
    [[nodiscard]] float getHorizontalMargin() const { return windowScale->getHorizontalMargin(); }
    [[nodiscard]] float getVerticalMargin() const { return windowScale->getVerticalMargin(); }
    [[nodiscard]] float getHeaderHeight() const { return windowScale->getHeaderHeight(); }
    [[nodiscard]] juce::Font getValueFont() const { return windowScale->getValueFont(); }
    [[nodiscard]] juce::Font getTitleFont() const { return windowScale->getTitleFont(); }

    /** `colour` as this control draws it: at 40 % of its opacity when greyed out. */
    [[nodiscard]] juce::Colour greyable (juce::Colour colour) const { return greyedOut ? colour.withMultipliedAlpha (greyedOutOpacity) : colour; }

    //==============================================================================
    /** The control's colour. */
    juce::Colour mainColour = Kelmor::blue;

    /** The parameter the control shows; borrowed, may be null. */
    Parameter* parameter = nullptr;

    /** The control is greyed out by its parameter group. */
    bool greyedOut = false;

    /** Opacity factor of a greyed-out control's colours. */
    static constexpr float greyedOutOpacity = 0.4f;

private:
    const WindowScale* windowScale = &WindowScale::unscaled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommonLookAndFeel)
};
