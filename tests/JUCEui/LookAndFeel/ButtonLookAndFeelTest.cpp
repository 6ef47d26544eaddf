/*
 * Tests ButtonLookAndFeel through its text rule, its drawn pixels and its colours. Buttons are
 * given the look and rendered into transparent images by renderComponent. Single pixels or clipped
 * regions of those images are then checked. ButtonSymbol's named shapes are checked against their
 * box. The off-text colour is checked for contrast against each tinted section. Each test sets its
 * buttons' look back to nullptr before the end.
 */
#include "JUCEui/LookAndFeel/ButtonLookAndFeel.h"

#include "JUCEui/LookAndFeel/ButtonSymbol.h"
#include "tests/JUCEui/LookAndFeel/RenderedComponent.h"

#include <gtest/gtest.h>

namespace
{
// In the cases below, maxTextLength of -1 or 0 leaves the text whole, and a positive value cuts it
// to that many characters.
struct ButtonTextCase
{
    const char* buttonText;
    bool isOn;
    int maxTextLength;
    const char* shown;
};

/** `pixel` has `colour`'s red, green and blue, give or take the rounding of its opacity. */
void expectSameHue (juce::Colour pixel, juce::Colour colour)
{
    // A tolerance of 2 covers the precision lost when a premultiplied ARGB pixel drawn at 40%
    // opacity is read back unpremultiplied.
    EXPECT_NEAR (pixel.getRed(), colour.getRed(), 2);
    EXPECT_NEAR (pixel.getGreen(), colour.getGreen(), 2);
    EXPECT_NEAR (pixel.getBlue(), colour.getBlue(), 2);
}
} // namespace

TEST (ButtonLookAndFeel, ToggleTextFallsBackToOnOffAndIsCut)
{
    // An empty button text falls back to ON or OFF by toggle state, and the cut applies to that
    // fallback too: OFF with a limit of 2 shows OF.
    const ButtonTextCase cases[]{{"", true, -1, "ON"},
                                 {"", false, -1, "OFF"},
                                 {"LOWPASS", true, 3, "LOW"},
                                 {"LOW", false, 3, "LOW"},
                                 {"LOWPASS", true, 0, "LOWPASS"},
                                 {"", false, 2, "OF"}};

    for (const auto& c : cases)
    {
        // A fresh look per case, so no setting carries over from the previous one.
        ButtonLookAndFeel look;
        look.maxTextLength = c.maxTextLength;
        EXPECT_EQ (look.displayedText (c.buttonText, c.isOn), c.shown) << '"' << c.buttonText << "\" max " << c.maxTextLength;
    }
}

TEST (ButtonLookAndFeel, GreyedOutDrawsEveryColourAtFortyPercent)
{
    ButtonLookAndFeel look;
    juce::ToggleButton toggle ("A");
    toggle.setLookAndFeel (&look);
    toggle.setSize (60, 30);
    // An on toggle has a filled box, which gives an opaque pixel to measure.
    toggle.setToggleState (true, juce::dontSendNotification);

    juce::TextButton pressed;
    pressed.setLookAndFeel (&look);
    pressed.setSize (60, 30);
    pressed.setState (juce::Button::buttonDown);

    for (const auto greyed : {false, true})
    {
        look.greyedOut = greyed;
        // 40% of 255 is 102.
        const auto expectedAlpha = greyed ? 102 : 255;

        // The filled box of an "on" toggle, away from its text.
        const auto box = renderComponent (toggle).getPixelAt (3, 3);
        EXPECT_NEAR (box.getAlpha(), expectedAlpha, 1);
        expectSameHue (box, look.mainColour);

        // The pressed pill is white.
        const auto pill = renderComponent (pressed).getPixelAt (30, 15);
        EXPECT_NEAR (pill.getAlpha(), expectedAlpha, 1);
        expectSameHue (pill, juce::Colours::white);
    }

    toggle.setLookAndFeel (nullptr);
    pressed.setLookAndFeel (nullptr);
}

TEST (ButtonLookAndFeel, EveryNamedSymbolIsDrawnInsideItsBox)
{
    for (const auto* name : {"sin", "tri", "saw", "isaw", "sqr", "rand", "lowpass", "hipass", "bandpass", "notch", "lowshelf", "stop",
                             "rampUpAndDown", "rampDown", "rampUp", "serial", "parallel2", "parallel4", "forward", "forward/forward", "forward/backward"})
    {
        SCOPED_TRACE (name);
        const auto symbol = ButtonSymbol::make (name, 100.0f, 60.0f, 1.5f);
        ASSERT_FALSE (symbol.outline.isEmpty());
        // The union of the outline and filled bounds must fit in the 100 × 60 box passed to make,
        // so no part of a symbol is drawn outside it.
        EXPECT_TRUE (juce::Rectangle<float> (100.0f, 60.0f).contains (symbol.outline.getBounds().getUnion (symbol.filled.getBounds())));
    }

    const auto unknown = ButtonSymbol::make ("square", 100.0f, 60.0f, 1.5f);
    // A name outside the list gives two empty paths, so nothing is drawn for it.
    EXPECT_TRUE (unknown.outline.isEmpty() && unknown.filled.isEmpty());
}

TEST (ButtonLookAndFeel, IconsAreDrawnInTheirSquareBox)
{
    ButtonLookAndFeel look;
    look.iconMode = true;
    look.squareBox = true;
    juce::ToggleButton toggle ("saw");
    toggle.setLookAndFeel (&look);
    toggle.setSize (120, 40);

    // The off box is the centred 40 × 40 square; the ramp must not stray left of it.
    const auto image = renderComponent (toggle);
    // At 120 × 40 the square spans x 40 to 80. Columns 0 to 38 must be clear, and the region from
    // x 41 must hold ink.
    EXPECT_TRUE (isTransparent (image.getClippedImage ({0, 0, 39, 40})));
    EXPECT_FALSE (isTransparent (image.getClippedImage ({41, 5, 38, 30})));

    toggle.setLookAndFeel (nullptr);
}

// The text of an off toggle (a band's MUTE and output bus numbers) in each colour the controls take
// stands at 4.5:1 or more against each section's background at its lightest, its top edge; the
// darker low-band blue stood at about 3.5:1 as it was.
TEST (ButtonLookAndFeel, OffTextIsReadableOnEverySection)
{
    const juce::Colour controlColours[] = {Kelmor::blue.darker (0.4f), Kelmor::blue, Kelmor::blue.brighter (0.4f), Kelmor::orange, Kelmor::yellow};
    const juce::Colour sectionColours[] = {Kelmor::blue, Kelmor::orange, Kelmor::yellow};
    // This guards the test itself. The darkened low-band colour fails 4.5:1 as text, so passing
    // the loop below shows getOffTextColour does not use it unchanged.
    EXPECT_LT (Kelmor::contrastRatio (Kelmor::blue.darker (0.4f), Kelmor::background.overlaidWith (Kelmor::blue.withAlpha (Kelmor::sectionTintAlpha))), 4.5f)
        << "the low band's own colour is too dark for text";

    for (const auto control : controlColours)
    {
        ButtonLookAndFeel look;
        look.mainColour = control;
        for (const auto section : sectionColours)
        {
            // The backdrop is the background with the section colour laid over at the tint alpha.
            const auto backdrop = Kelmor::background.overlaidWith (section.withAlpha (Kelmor::sectionTintAlpha));
            EXPECT_GE (Kelmor::contrastRatio (look.getOffTextColour(), backdrop), 4.5f) << control.toDisplayString (false) << " on " << section.toDisplayString (false);
        }
        // A hue within 0.02 of the control's shows the text colour is a lighter shade of it, not
        // another colour.
        EXPECT_NEAR (look.getOffTextColour().getHue(), control.getHue(), 0.02f) << "lightened, not recoloured";
    }
}
