/*
 * Draws the pop-up menus of the drop-down lists. The menu gets a dark fill under a vertical
 * gradient of popupColour, and each row is tinted by its state and shows centred white text or a
 * centred icon. The column count grows with the number of items. The closed box and its text are
 * left to the drop-down control, so those overrides draw nothing.
 */
#include "JUCEui/LookAndFeel/ComboBoxLookAndFeel.h"

namespace
{
/** A menu opens with one column for every started 20 items. */
constexpr int itemsPerColumn = 20;
} // namespace

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int height)
{
    g.fillAll (Kelmor::background);

    // With zero height the gradient's two end points would coincide, so only the plain fill is
    // drawn.
    if (height > 0)
    {
        g.setGradientFill (juce::ColourGradient::vertical (popupColour.withAlpha (0.25f), 0.0f, popupColour.withAlpha (0.05f), static_cast<float> (height)));
        g.fillAll();
    }
}

void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool, bool isHighlighted, bool isTicked, bool, const juce::String& text, const juce::String&, const juce::Drawable* icon, const juce::Colour* textColour)
{
    // A colour given for the row overrides popupColour.
    const auto base = textColour != nullptr ? *textColour : popupColour;
    // Plain rows are the darkest. A highlighted row is brightened by 0.2, and a ticked row takes
    // the full base colour; ticked wins over highlighted.
    auto fill = base.darker (1.0f);

    if (isTicked)
        fill = base;
    else if (isHighlighted)
        fill = base.brighter (0.2f);

    // At 0.7 opacity the menu's gradient still shows through each row.
    g.setColour (fill.withAlpha (0.7f));
    g.fillRect (area);

    // An icon replaces the text entirely and fills the row, keeping its proportions.
    if (icon != nullptr)
    {
        icon->drawWithin (g, area.toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return;
    }

    g.setFont (getPopupMenuFont());
    g.setColour (juce::Colours::white);
    g.drawText (text, area, juce::Justification::centred, true);
}

void ComboBoxLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont());
    g.setColour (juce::Colours::white);
    g.drawText (sectionName, area, juce::Justification::centredLeft, true);
}

juce::Font ComboBoxLookAndFeel::getPopupMenuFont()
{
    return Kelmor::getFontLight().withHeight (largePopupFont ? 46.0f : 22.0f);
}

void ComboBoxLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return Kelmor::getFontLight().withHeight (20.0f);
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox&, juce::Label&)
{
}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Integer division gives one extra column per full 20 items: 19 items give 1 column, 20 give 2
    // and 45 give 3.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label).withMinimumNumColumns (box.getNumItems() / itemsPerColumn + 1);
}
