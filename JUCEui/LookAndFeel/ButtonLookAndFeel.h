#pragma once

#include "JUCEui/LookAndFeel/CommonLookAndFeel.h"

/** The look of the controls' on/off and choice buttons. A toggle draws a box (filled when on,
    outlined when off) with its text, or in icon mode a symbol: the waveform, filter, envelope or
    routing named by the button text (see ButtonSymbol), a power symbol or a record/stop symbol.
    Text buttons are drawn as pills. Greyed out, every colour is drawn at 40 % opacity. */
class ButtonLookAndFeel : public CommonLookAndFeel
{
public:
    ButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The text a toggle shows in text mode: `buttonText`, or onText / offText when it is empty,
        cut to maxTextLength characters. */
    [[nodiscard]] juce::String displayedText (const juce::String& buttonText, bool isOn) const;

    /** The colour of an off toggle's text: customTextOffColour, or the box colour lightened as
        far as it takes to read on any section (Kelmor::lightestSectionBackdrop). */
    [[nodiscard]] juce::Colour getOffTextColour() const;

    //==============================================================================
    /** Text of a toggle with an empty text when on. */
    juce::String onText = "ON";
    /** Text of a toggle with an empty text when off. */
    juce::String offText = "OFF";
    /** Use the four colours below instead of mainColour and black. */
    bool useCustomColours = false;
    /** Text or icon colour when on. */
    juce::Colour customTextOnColour = juce::Colours::black;
    /** Text or icon colour when off. */
    juce::Colour customTextOffColour = juce::Colours::black;
    /** Box colour when on. */
    juce::Colour customFillOnColour = juce::Colours::black;
    /** Box colour when off, and the base of the off gradient (used with or without useCustomColours). */
    juce::Colour customFillOffColour = juce::Colours::black;
    /** Draw the box as a centred square of the button's smaller side. */
    bool squareBox = false;
    /** Draw a power symbol (a section's on/off switch) instead of the box. */
    bool powerStyle = false;
    /** Draw a record/stop symbol instead of the box; with powerStyle, a smaller power symbol. */
    bool recordStyle = false;
    /** Draw the symbol named by the button text instead of the text. */
    bool iconMode = false;
    /** Outline the box when off. */
    bool drawOutline = true;
    /** Fill the box with a faint vertical gradient of customFillOffColour when off. */
    bool gradientWhenOff = false;
    /** Size the text from the button's height instead of the value font. */
    bool textSizedByHeight = false;
    /** Longer texts are cut to this many characters; 0 or less: no limit. */
    int maxTextLength = -1;

private:
    /** Draws `text` centred across the button on one band of `font`'s height (at least a tenth of
        the button's height), in at most two lines. */
    static void drawCentredText (juce::Graphics&, const juce::Component&, const juce::String& text, const juce::Font&);

    void drawPowerSymbol (juce::Graphics&, juce::Rectangle<float> box, bool isOn) const;
    void drawRecordSymbol (juce::Graphics&, juce::Rectangle<float> box, bool isOn) const;
    void drawNamedSymbol (juce::Graphics&, const juce::String& name, juce::Rectangle<float> box, juce::Colour colour) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLookAndFeel)
};
