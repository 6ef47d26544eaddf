/*
 * setMessage sets the label's text and shows the overlay. The label fills contentArea and forwards
 * its mouse events here, so mouseDown hides the overlay on a press anywhere on it.
 */
#include "JUCEui/UI/Overlays/AlertOverlay.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

AlertOverlay::AlertOverlay()
{
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    // The label covers the overlay: its presses must hide the overlay too.
    label.addMouseListener (this, false);
    addAndMakeVisible (label);
}

AlertOverlay::~AlertOverlay()
{
    label.removeMouseListener (this);
}

void AlertOverlay::setMessage (const juce::String& message)
{
    label.setText (message, juce::dontSendNotification);
    setVisible (true);
}

void AlertOverlay::resized()
{
    // The base class computes contentArea, which the label's bounds need.
    Overlay::resized();
    label.setBounds (contentArea);
    label.setFont (Kelmor::getFontLight().withHeight (0.08f * static_cast<float> (getHeight())));
}

void AlertOverlay::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}
