/*
 * Draws one list row: a square icon button at the left, the object's name beside it and, for a
 * user preset, a tag at the right end. A click on the star toggles it; updateToggleState then
 * copies the new state into the preset and reports it to the delegate through onPresetFav.
 */
#include "JUCEui/UI/PresetBrowser/BrowserListBoxItem.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxItemDelegate.h"

#include <algorithm>

BrowserListBoxItem::BrowserListBoxItem (BrowserListBoxItemDelegate* itemDelegate)
    : delegate (itemDelegate)
{
    // The row itself passes clicks on to the list, while its child button can still take them.
    setInterceptsMouseClicks (false, true);
    button.onClick = [this]
    { updateToggleState(); };
    addAndMakeVisible (button);
}

void BrowserListBoxItem::setObject (PresetObject* newObject)
{
    object = newObject;
    button.setObject (newObject);
    const auto* preset = dynamic_cast<Preset*> (newObject);
    // Only a preset's star is enabled and takes clicks; a folder's icon ignores the mouse.
    button.setEnabled (preset != nullptr);
    button.setInterceptsMouseClicks (preset != nullptr, false);

    // The state is set without notification, so refreshing a row does not count as a click and
    // nothing is reported.
    if (preset != nullptr)
        button.setToggleState (preset->favourite, juce::dontSendNotification);

    repaint();
}

void BrowserListBoxItem::updateToggleState()
{
    auto* preset = dynamic_cast<Preset*> (object);

    if (preset == nullptr)
        return;

    preset->setIsFavorite (button.getToggleState());

    if (delegate != nullptr)
        delegate->onPresetFav (preset);
}

void BrowserListBoxItem::resized()
{
    const auto h = getHeight();
    button.setBounds (1, 1, h - 2, h - 2);
}

void BrowserListBoxItem::paint (juce::Graphics& g)
{
    if (object == nullptr)
        return;

    // The text starts after a margin and the row's square icon (the row's height less 2 pixels).
    constexpr int margin = 6;
    const auto h = getHeight();
    // With a height of 30, the icon is 28 square at x 1, so the text starts at x 34 and is 28
    // high.
    juce::Rectangle<int> textArea (margin + (h - 2), 1, std::max (0, getWidth() - margin - (h - 2)), h - 2);
    g.setColour (juce::Colours::white);

    // A user preset carries a tag at the row's end, so that one named like a factory preset can be
    // told from it where both are listed (ALL, FAVOURITES).
    if (const auto* preset = dynamic_cast<const Preset*> (object); preset != nullptr && preset->isUser())
    {
        const auto tagFont = Kelmor::getFontLight().withHeight (0.5f * static_cast<float> (h));
        // The tag's font is half the row height. The tag's width is the caption's width plus that
        // half height; 4 pixels are then added and trimmed off its right as a gap, and the tag is
        // shrunk by h / 6 above and below.
        const auto tagWidth = juce::roundToInt (tagFont.getStringWidthFloat (userTag) + 0.5f * static_cast<float> (h));
        const auto tag = textArea.removeFromRight (tagWidth + 4).withTrimmedRight (4).reduced (0, h / 6).toFloat();
        g.drawRoundedRectangle (tag, 0.15f * tag.getHeight(), 1.0f);
        g.setFont (tagFont);
        g.drawText (userTag, tag, juce::Justification::centred, false);
    }

    g.setFont (Kelmor::getFontLight().withHeight (0.75f * static_cast<float> (h)));
    g.drawText (object->name, textArea, juce::Justification::left, true);
}
