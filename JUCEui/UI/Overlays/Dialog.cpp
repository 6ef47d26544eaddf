/*
 * Draws a dimmed, rounded backdrop over the whole dialog and a darker frame around the subclass's
 * panel. It hides the dialog on Escape and gives buttons the dialog's look.
 */
#include "JUCEui/UI/Overlays/Dialog.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

Dialog::Dialog()
{
    // Escape reaches the dialog when the focused child does not use it.
    setWantsKeyboardFocus (true);
}

void Dialog::paint (juce::Graphics& g)
{
    const auto corner = 0.015f * static_cast<float> (getHeight());
    g.setColour (Kelmor::background.withAlpha (0.5f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);

    // The frame reaches a tenth of the panel's size beyond each edge: a panel at (100, 50) sized
    // 200 by 100 gives a frame at (80, 40) sized 240 by 120.
    const auto frame = juce::Rectangle<float> (panel.getX() - 0.1f * panel.getWidth(), panel.getY() - 0.1f * panel.getHeight(),
                                               std::max (0.0f, 1.2f * panel.getWidth()), std::max (0.0f, 1.2f * panel.getHeight()));
    g.setColour (Kelmor::blue.darker (2.0f));
    g.fillRoundedRectangle (frame, corner);
}

bool Dialog::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    setVisible (false);
    return true;
}

void Dialog::styleButton (juce::TextButton& button, juce::Colour outline)
{
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, Kelmor::background.brighter (0.04f));
    button.setColour (juce::TextButton::textColourOnId, outline);
    button.setColour (juce::TextButton::buttonOnColourId, Kelmor::background);
}
