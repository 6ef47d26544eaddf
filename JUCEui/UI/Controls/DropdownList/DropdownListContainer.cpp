/*
 * Shows a parameter's whole-number choices as a combo box under a centred label, with optional
 * wrap-around arrows. index is the one selected position, set from the host through showHostValue
 * or by the user through the menu or arrows, and showIndex mirrors it into the label, combo box
 * and tooltip. Combo box IDs are the index plus one, since ID 0 means no selection.
 */
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"

#include "JUCEui/Preset/TextRules.h"

#include <cmath>

namespace
{
juce::StringArray itemsOf (ParameterBase* shownParameter, const std::vector<std::string>& itemLabels)
{
    juce::StringArray items;
    auto* parameter = dynamic_cast<Parameter*> (shownParameter);
    if (parameter != nullptr && parameter->stringFunction != nullptr)
    {
        // Covers every integer from min to max inclusive: min 0 and max 3 give four items,
        // labelled by stringFunction.
        for (auto value = static_cast<int> (parameter->min); static_cast<float> (value) <= parameter->max; ++value)
            items.add (parameter->stringFunction (value));
    }
    else
    {
        // Given labels win; value names are used only when none are given and the parameter is a
        // Parameter.
        const auto& labels = itemLabels.empty() && parameter != nullptr ? parameter->valueNames : itemLabels;
        for (const auto& itemLabel : labels)
            items.add (itemLabel);
    }
    return items;
}
} // namespace

DropdownListContainer::DropdownListContainer (ParameterBase* shownParameter, std::string title, const std::vector<std::string>& itemLabels, std::vector<juce::Colour> colours)
    : UIContainer (shownParameter, std::move (title))
    , items (itemsOf (shownParameter, itemLabels))
    , itemColours (std::move (colours))
{
    useColours = ! itemColours.empty();
    registerLookAndFeel (comboLookAndFeel);
    comboLookAndFeel.popupColour = mainColour;
    comboBox.setLookAndFeel (&comboLookAndFeel);
    rebuildItems();

    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, mainColour);

    // The control takes the focus and the keys, for the field and its arrows.
    for (auto* part : std::initializer_list<juce::Component*>{&comboBox, &previousButton, &nextButton})
        part->setWantsKeyboardFocus (false);
    addAndMakeVisible (label);
    addAndMakeVisible (comboBox);
    addAndMakeVisible (previousButton);
    addAndMakeVisible (nextButton);
    previousButton.onClick = [this]
    { onPreviousClick(); };
    nextButton.onClick = [this]
    { onNextClick(); };
    comboBox.onChange = [this]
    { onDropdownItemSelected(); };
    // Shows item 0 until the first host value arrives.
    showIndex();
}

DropdownListContainer::~DropdownListContainer()
{
    comboBox.setLookAndFeel (nullptr);
}

void DropdownListContainer::onAttached()
{
    comboBox.setTitle (getDisplayName());
}

void DropdownListContainer::showHostValue (float value)
{
    // Rounded, not truncated: a host value of 2.6 selects index 3.
    index = static_cast<int> (std::round (value));
    showIndex();
}

void DropdownListContainer::showIndex()
{
    const auto text = items[index];
    label.setText (text, juce::dontSendNotification);
    comboBox.setSelectedId (index + 1, juce::dontSendNotification);
    const auto tip = juce::String (getDisplayName()) + ": " + TextRules::toUpperCase (text);
    comboBox.setTooltip (tip);
}

void DropdownListContainer::onDropdownItemSelected()
{
    // getSelectedId returns 0 when nothing is selected, giving -1, which is ignored.
    const auto selected = comboBox.getSelectedId() - 1;
    if (selected < 0)
        return;
    index = selected;
    attachment.setValue (static_cast<float> (index));
    showIndex();
}

void DropdownListContainer::select (int newIndex)
{
    if (items.isEmpty())
        return;
    // Wraps both ways: with 4 items, -1 becomes (-1 % 4 + 4) % 4 = 3 and 4 becomes 0; adding the
    // size keeps a negative remainder in range.
    index = (newIndex % items.size() + items.size()) % items.size();
    attachment.setValue (static_cast<float> (index));
    showIndex();
}

void DropdownListContainer::onPreviousClick()
{
    select (index - 1);
}

void DropdownListContainer::onNextClick()
{
    select (index + 1);
}

void DropdownListContainer::rebuildItems()
{
    comboBox.clear (juce::dontSendNotification);
    auto* menu = comboBox.getRootMenu();
    for (int i = 0; i < items.size(); ++i)
    {
        // Items beyond the end of itemColours fall back to the main colour.
        const auto colour = useColours && static_cast<std::size_t> (i) < itemColours.size() ? itemColours[static_cast<std::size_t> (i)] : mainColour;
        menu->addColouredItem (i + 1, items[i], colour, true, false, nullptr);
    }
    comboBox.setSelectedId (index + 1, juce::dontSendNotification);
}

void DropdownListContainer::setMainColor (juce::Colour colour)
{
    // Per-item colours in use are left alone; otherwise the menu is rebuilt only when the colour
    // actually changes.
    if (! useColours && colour != mainColour)
    {
        mainColour = colour;
        rebuildItems();
    }
    UIContainer::setMainColor (colour);
    // Greying only lowers the alpha of the label and arrows; the popup keeps the full colour.
    const auto shown = isGrey ? colour.withAlpha (CommonLookAndFeel::greyedOutOpacity) : colour;
    comboLookAndFeel.popupColour = colour;
    label.setColour (juce::Label::textColourId, shown);
    previousButton.setColor (shown);
    nextButton.setColor (shown);
}

void DropdownListContainer::setIsGrey (bool grey)
{
    UIContainer::setIsGrey (grey);
    // Reapplies the current colour so the greyed alpha follows the new isGrey.
    setMainColor (mainColour);
}

void DropdownListContainer::useArrows (bool use)
{
    arrowsShown = use;
    previousButton.setVisible (use);
    nextButton.setVisible (use);
    // A new layout is needed because the label widens into the arrows' space when they are hidden.
    resized();
}

void DropdownListContainer::forceUseMainColor()
{
    useColours = false;
    forcedMainColour = true;
    rebuildItems();
}

void DropdownListContainer::setColors (const std::vector<juce::Colour>& colours)
{
    if (forcedMainColour)
        return;
    useColours = true;
    itemColours = colours;
    rebuildItems();
}

void DropdownListContainer::resized()
{
    layoutTitle();
    const auto& scale = getWindowScale();
    const auto width = static_cast<float> (getWidth());
    const auto titleRow = getLabelHeight();
    const auto c = static_cast<float> (getHeight()) - titleRow;
    const auto l = 2.0f * scale.getLineWidth();
    // Arrow width is the least of a quarter of the width, 80% of the field height and 18 line
    // widths: width 200, field 30 and line width 1 give min(50, 24, 18) = 18.
    const auto a = arrowsShown ? std::min (width * 0.25f, std::min (0.8f * c, 18.0f * scale.getLineWidth())) : 0.0f;
    const auto h = static_cast<int> (titleRow);
    previousButton.setBounds (static_cast<int> (l), h, static_cast<int> (a), static_cast<int> (c));
    nextButton.setBounds (static_cast<int> (width - a), h, static_cast<int> (a), static_cast<int> (c));
    // The label sits between the arrows; the combo box spans the whole row and takes the clicks
    // the label lets through.
    label.setBounds (static_cast<int> (l + a), h, static_cast<int> (width - 2.0f * a - 2.0f * l), static_cast<int> (c - l));
    comboBox.setBounds (0, h, getWidth(), static_cast<int> (c));
    label.setFont (scale.getValueFont());
}
