/*
 * Gives JUCE tooltip windows the interface's font, colours and a rounded, outlined frame. The
 * constructor sets the three tooltip colour ids, and drawTooltip reads them back through
 * findColour. getTooltipBounds and drawTooltip both build the text with layOut, so the window is
 * sized from the same centred, balanced layout that is later drawn into it.
 */
#include "JUCEui/LookAndFeel/TooltipLookAndFeel.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

namespace
{
// JUCE's own tooltips wrap at this width too.
constexpr float maxTooltipWidth = 400.0f;

// Lines are balanced in length instead of filled greedily, so a long tip wraps into lines of
// similar width, none wider than maxTooltipWidth.
juce::TextLayout layOut (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.append (text, TooltipLookAndFeel::getTooltipFont(), colour);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, maxTooltipWidth);
    return layout;
}
} // namespace

TooltipLookAndFeel::TooltipLookAndFeel()
{
    setColour (juce::TooltipWindow::backgroundColourId, Kelmor::background.brighter (0.15f));
    setColour (juce::TooltipWindow::outlineColourId, Kelmor::blue);
    setColour (juce::TooltipWindow::textColourId, Kelmor::white);
}

juce::Font TooltipLookAndFeel::getTooltipFont()
{
    return Kelmor::getFontRegular().withHeight (15.0f);
}

juce::Rectangle<int> TooltipLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    // Only the size of the layout is used here, so the colour does not matter.
    const auto layout = layOut (tipText, juce::Colours::black);
    // Adds 7 pixels of padding on each side and 3 above and below; the cast truncates, so a layout
    // 120.6 wide gives a window 134 wide.
    const auto width = static_cast<int> (layout.getWidth() + 14.0f);
    const auto height = static_cast<int> (layout.getHeight() + 6.0f);
    // Beside the pointer, on the side of the screen with more room.
    return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (width + 12) : screenPos.x + 24,
                                 screenPos.y > parentArea.getCentreY() ? screenPos.y - (height + 6) : screenPos.y + 6, width, height)
        .constrainedWithin (parentArea);
}

void TooltipLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto bounds = juce::Rectangle<int> (width, height).toFloat();
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, 4.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // Inset by half the 1 pixel stroke so the whole outline lies inside the filled area.
    g.drawRoundedRectangle (bounds.reduced (0.5f), 4.0f, 1.0f);
    layOut (text, findColour (juce::TooltipWindow::textColourId)).draw (g, bounds);
}
