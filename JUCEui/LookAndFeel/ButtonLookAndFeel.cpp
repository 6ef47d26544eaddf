/*
 * Draws text buttons as pills and toggles as a box with text or a symbol, passing every colour
 * through greyable. drawToggleButton sizes a box from the style flags and fills or outlines it in
 * the plain style. It then draws exactly one of: a power symbol, a record symbol, a ButtonSymbol
 * shifted into the box, or text. Text on both kinds of button goes through drawCentredText. The
 * style fields are read on each paint, so changing one shows on the next repaint.
 */
#include "JUCEui/LookAndFeel/ButtonLookAndFeel.h"

#include "JUCEui/LookAndFeel/ButtonSymbol.h"

#include <algorithm>

void ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();

    if (bounds.isEmpty())
        return;

    // Hovering brightens mainColour; pressing overrides either colour with white.
    auto colour = shouldDrawButtonAsHighlighted ? mainColour.brighter (0.4f) : mainColour;

    if (shouldDrawButtonAsDown)
        colour = juce::Colours::white;

    g.setColour (greyable (colour));
    // A corner radius of half the height gives fully round ends: a 20-pixel-high button gets a
    // radius of 10.
    g.fillRoundedRectangle (bounds, 0.5f * bounds.getHeight());
}

juce::Font ButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    const auto font = getValueFont();
    // Example: a 30-pixel-high button gets a 27-pixel font.
    return textSizedByHeight ? font.withHeight (0.9f * static_cast<float> (buttonHeight)) : font;
}

void ButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (greyable (juce::Colours::black));
    // The font comes from getTextButtonFont, so the text drawn has the size JUCE is told about.
    drawCentredText (g, button, button.getButtonText(), getTextButtonFont (button, button.getHeight()));
}

juce::String ButtonLookAndFeel::displayedText (const juce::String& buttonText, bool isOn) const
{
    // A non-empty button text always wins over onText and offText.
    auto text = buttonText.isEmpty() ? (isOn ? onText : offText) : buttonText;

    // Example: "BANDPASS" with maxTextLength 4 is shown as "BAND".
    if (maxTextLength > 0 && text.length() > maxTextLength)
        text = text.substring (0, maxTextLength);

    return text;
}

juce::Colour ButtonLookAndFeel::getOffTextColour() const
{
    return useCustomColours ? customTextOffColour : Kelmor::readableOn (mainColour, Kelmor::lightestSectionBackdrop());
}

void ButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    // A button with no area draws nothing, so no zero-sized box or font is computed.
    if (width <= 0.0f || height <= 0.0f)
        return;

    const auto isOn = button.getToggleState();
    const auto smallerSide = std::min (width, height);
    const auto boxColour = useCustomColours ? (isOn ? customFillOnColour : customFillOffColour) : mainColour;

    juce::Rectangle<float> box (width, height);

    // Example for a 40 × 20 button: power style alone gives a 12-pixel square, power with record
    // gives 6, record alone gives 10, squareBox gives 20, and otherwise the box is the whole 40 ×
    // 20.
    auto boxSide = smallerSide;

    if (powerStyle)
        boxSide *= recordStyle ? 0.3f : 0.6f;
    else if (recordStyle)
        boxSide *= 0.5f;

    if (powerStyle || recordStyle || squareBox)
        box = box.withSizeKeepingCentre (boxSide, boxSide);

    auto textColour = boxColour;

    // Only the plain box style paints a box; the power and record styles draw only their symbols.
    if (! powerStyle && ! recordStyle)
    {
        if (isOn)
        {
            g.setColour (greyable (boxColour));
            g.fillRect (box);
            textColour = useCustomColours ? customTextOnColour : juce::Colours::black;
        }
        else
        {
            if (gradientWhenOff)
            {
                // The gradient runs from a darker shade at the top to customFillOffColour at the
                // bottom, both at 0.2 alpha. It uses customFillOffColour even when
                // useCustomColours is false.
                g.setGradientFill (juce::ColourGradient::vertical (greyable (customFillOffColour.darker (1.5f).withAlpha (0.2f)), 0.0f,
                                                                   greyable (customFillOffColour.withAlpha (0.2f)), height));
                g.fillRect (box);
            }

            if (drawOutline)
            {
                g.setColour (greyable (boxColour));
                g.drawRect (box, getRectLineWidth());
            }

            // An off toggle's text or icon takes getOffTextColour, not the box colour.
            textColour = getOffTextColour();
        }
    }

    // The power and record styles are symbols by nature, so they draw them without iconMode.
    if (powerStyle)
        drawPowerSymbol (g, box, isOn);
    else if (recordStyle)
        drawRecordSymbol (g, box, isOn);
    else if (iconMode)
        drawNamedSymbol (g, button.getButtonText(), box, greyable (textColour));
    else
    {
        g.setColour (greyable (textColour));
        const auto font = getValueFont();
        // Toggle text sized by height uses 0.6 of the height, against 0.9 for text buttons.
        drawCentredText (g, button, displayedText (button.getButtonText(), isOn), textSizedByHeight ? font.withHeight (0.6f * height) : font);
    }
}

void ButtonLookAndFeel::drawCentredText (juce::Graphics& g, const juce::Component& button, const juce::String& text, const juce::Font& font)
{
    const auto height = static_cast<float> (button.getHeight());
    // The band is at least a tenth of the height, so even a tiny font gets room. Example: height
    // 30 and font 12 give a 12-pixel band with its top at 9.
    const auto band = std::max (font.getHeight(), 0.1f * height);
    g.setFont (font);
    // The final 2 lets drawFittedText wrap the text onto two lines at most.
    g.drawFittedText (text, 0, static_cast<int> (0.5f * height - 0.5f * band), button.getWidth(), static_cast<int> (band), juce::Justification::centred, 2);
}

void ButtonLookAndFeel::drawPowerSymbol (juce::Graphics& g, juce::Rectangle<float> box, bool isOn) const
{
    juce::Path symbol;
    symbol.startNewSubPath (box.getCentre());
    // The stem runs from the box's centre up to its top edge.
    symbol.lineTo (box.getCentreX(), box.getY());
    // An open ring around the stem, its gap at twelve o'clock (JUCE angles run clockwise from there).
    symbol.addArc (box.getX(), box.getY(), box.getWidth(), box.getHeight(), 0.2f * juce::MathConstants<float>::pi, 1.8f * juce::MathConstants<float>::pi, true);

    // An off power symbol is drawn in mainColour at 40 % opacity.
    g.setColour (greyable (isOn ? mainColour : mainColour.withAlpha (0.4f)));
    g.strokePath (symbol, juce::PathStrokeType (1.5f * getLineWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ButtonLookAndFeel::drawRecordSymbol (juce::Graphics& g, juce::Rectangle<float> box, bool isOn) const
{
    const auto line = getLineWidth();

    g.setColour (greyable (Kelmor::white));
    // The white ring sits four line widths outside the box and is stroked three line widths thick.
    g.drawEllipse (box.expanded (4.0f * line), 3.0f * line);

    g.setColour (greyable (juce::Colours::red));

    // On draws a rounded square covering the middle 60 % of the box (stop); off draws a filled
    // circle (record).
    if (isOn)
        g.fillRoundedRectangle (box.reduced (0.2f * box.getWidth(), 0.2f * box.getHeight()), 3.0f * line);
    else
        g.fillEllipse (box);
}

void ButtonLookAndFeel::drawNamedSymbol (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> box, juce::Colour colour) const
{
    const auto line = getLineWidth();
    auto symbol = ButtonSymbol::make (name, box.getWidth(), box.getHeight(), line);
    // ButtonSymbol builds its paths from the box's top-left corner at 0,0, so both paths are moved
    // to the box's position.
    const auto toBox = juce::AffineTransform::translation (box.getX(), box.getY());
    symbol.outline.applyTransform (toBox);
    symbol.filled.applyTransform (toBox);

    g.setColour (colour);
    // The outline is stroked at the line width and the filled part is filled, both in the same
    // colour.
    g.strokePath (symbol.outline, juce::PathStrokeType (line));
    g.fillPath (symbol.filled);
}
