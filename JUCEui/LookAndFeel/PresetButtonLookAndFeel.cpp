/*
 * Draws the header, preset and dialog buttons from each component's TextButton colour ids. Text
 * buttons get a rounded face whose corner is a quarter of their height, with an outline. Their
 * text is sized to 70 % of the height and fitted on one line inside JUCE's margins. Toggle tags
 * are pill-shaped and inset by a small border. Their text uses the window scale's value font,
 * capped to the tag's height.
 */
#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

#include <algorithm>

void PresetButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds();

    if (bounds.isEmpty())
        return;

    // A pressed button takes buttonOnColourId instead of the face colour. Hover only brightens the
    // face when the button is not pressed.
    auto face = button.findColour (juce::TextButton::buttonColourId);

    if (shouldDrawButtonAsDown)
        face = button.findColour (juce::TextButton::buttonOnColourId);
    else if (shouldDrawButtonAsHighlighted)
        face = face.brighter (0.08f);

    const auto area = bounds.toFloat();
    // The quarter is rounded down to whole pixels: a height of 30 gives a corner of 7, not 7.5.
    const int quarterHeight = bounds.getHeight() / 4; // whole pixels
    const auto cornerSize = static_cast<float> (quarterHeight);
    g.setColour (face);
    g.fillRoundedRectangle (area, cornerSize);

    const auto outline = button.findColour (juce::TextButton::textColourOnId);
    // Disabled buttons keep their outline but darken it by 0.4.
    g.setColour (button.isEnabled() ? outline : outline.darker (0.4f));
    g.drawRoundedRectangle (area, cornerSize, 2.0f);
}

juce::Font PresetButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Example: a button 30 pixels high gets 21-pixel text.
    return Kelmor::getFontLight().withHeight (0.7f * static_cast<float> (buttonHeight));
}

void PresetButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    // On or off text colour follows the toggle state, at half opacity when disabled.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // JUCE's margins: at most 4 pixels above and below, and about half the corner at either side.
    const auto yIndent = std::min (4, button.proportionOfHeight (0.3f));
    // For a 100 x 30 button with 21-pixel text: the corner is 15, the indent is min(13, 9) = 9,
    // the text width is 82 and yIndent is min(4, 9) = 4.
    const auto cornerSize = std::min (button.getHeight(), button.getWidth()) / 2;
    const auto indent = std::min (juce::roundToInt (font.getHeight() * 0.6f), 2 + cornerSize / 2);
    const auto textWidth = button.getWidth() - 2 * indent;
    // A button narrower than both indents draws no text rather than passing a negative width.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), indent, yIndent, textWidth, button.getHeight() - 2 * yIndent, juce::Justification::centred, 1);
}

void PresetButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted, bool)
{
    // A tag keeps 2 pixels free left and right and 1 above and below; too small, it draws nothing.
    const auto width = button.getWidth() < 5 ? 0 : button.getWidth() - 4;
    // Example: a 60 x 20 tag gets the area (2, 1, 56, 18). Widths under 5 or heights under 3 give
    // an empty area, and nothing is drawn.
    const auto height = button.getHeight() < 3 ? 0 : button.getHeight() - 2;
    const juce::Rectangle<int> area (2, 1, width, height);

    if (area.isEmpty())
        return;

    // The toggle state picks the face colour; hover then brightens either one by 0.08.
    auto face = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (shouldDrawButtonAsHighlighted)
        face = face.brighter (0.08f);

    const auto shape = area.toFloat();
    // A corner of half the height, rounded down, gives fully round ends: an 18-pixel tag gets
    // corners of 9.
    const int halfHeight = height / 2; // whole pixels
    const auto cornerSize = static_cast<float> (halfHeight);
    g.setColour (face);
    g.fillRoundedRectangle (shape, cornerSize);

    const auto outline = button.findColour (juce::TextButton::textColourOffId);

    // Transparent black in textColourOffId means the tag has no outline.
    if (outline != juce::Colours::transparentBlack)
    {
        g.setColour (outline);
        // The outline is 4 % of the tag's height: 0.72 pixels for an 18-pixel tag.
        g.drawRoundedRectangle (shape, cornerSize, 0.04f * static_cast<float> (height));
    }

    const auto font = windowScale->getValueFont();
    // The value font shrinks to at most 80 % of the tag's height, 14.4 pixels for 18, so the text
    // stays inside the pill.
    g.setFont (font.withHeight (std::min (font.getHeight(), 0.8f * static_cast<float> (height))));
    g.setColour (juce::Colours::white);
    // Up to two lines, so a long tag name may wrap once.
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}

juce::Font PresetButtonLookAndFeel::getLabelFont (juce::Label& label)
{
    // Label text is 80 % of the label's height.
    return Kelmor::getFontLight().withHeight (0.8f * static_cast<float> (label.getHeight()));
}
