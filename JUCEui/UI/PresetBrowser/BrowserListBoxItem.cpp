#include "JUCEui/UI/PresetBrowser/BrowserListBoxItem.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxItemDelegate.h"

BrowserListBoxItem::BrowserListBoxItem (BrowserListBoxItemDelegate* itemDelegate)
    : delegate (itemDelegate)
{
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
    button.setEnabled (preset != nullptr);
    button.setInterceptsMouseClicks (preset != nullptr, false);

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

    const auto h = getHeight();
    g.setColour (juce::Colours::white);
    g.setFont (Kelmor::getFontLight().withHeight (0.75f * (float)h));
    g.drawText (object->name, 6 + (h - 2), 1, getWidth() - 6 - (h - 2), h - 2, juce::Justification::left, true);
}
