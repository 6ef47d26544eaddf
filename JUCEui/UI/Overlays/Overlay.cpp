#include "JUCEui/UI/Overlays/Overlay.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

Overlay::Overlay()
{
    // Escape reaches the overlay when the focused child does not use it; Tab stays within it.
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

void Overlay::paint (juce::Graphics& g)
{
    g.setColour (Kelmor::background.withAlpha (backgroundAlpha));
    g.fillRoundedRectangle (contentArea.toFloat(), 0.015f * static_cast<float> (contentArea.getHeight()));
}

void Overlay::resized()
{
    contentArea = getLocalBounds();
}

void Overlay::mouseDown (const juce::MouseEvent& e)
{
    if (! contentArea.contains (e.getPosition()))
        setVisible (false);
}

bool Overlay::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    setVisible (false);
    return true;
}
