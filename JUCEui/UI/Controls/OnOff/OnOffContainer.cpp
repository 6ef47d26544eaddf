/*
 * Shows a two-state parameter as one juce::ToggleButton drawn by its own ButtonLookAndFeel. A
 * click, or the activate key, flips state, sends 1 or 0 through attachment and redraws. Host
 * values arrive through showHostValue, which rounds them to on or off. The setters change
 * captions, size or style on the look-and-feel or the layout, then repaint or lay out again.
 */
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"

#include <cmath>

OnOffContainer::OnOffContainer (Parameter* shownParameter, std::string label, const std::vector<std::string>& captions)
    : UIContainer (shownParameter, std::move (label))
{
    // Until the host reports a value the button shows the parameter's default; with no parameter
    // it shows off.
    state = shownParameter != nullptr && shownParameter->defaultValue != 0.0f;
    button.setToggleState (state, juce::dontSendNotification);
    setStringValues (captions);
    registerLookAndFeel (buttonLookAndFeel);
    button.setLookAndFeel (&buttonLookAndFeel);
    // The control takes the focus and the keys.
    button.setWantsKeyboardFocus (false);
    button.onClick = [this]
    { onClick(); };
    addAndMakeVisible (button);
}

OnOffContainer::~OnOffContainer()
{
    // buttonLookAndFeel is declared after button and so is destroyed first; clearing the pointer
    // here keeps the button from using it after that.
    button.setLookAndFeel (nullptr);
}

void OnOffContainer::onAttached()
{
    button.setTitle (getDisplayName());
}

void OnOffContainer::showHostValue (float value)
{
    // Rounding decides the state: 0.4 shows off and 0.6 shows on.
    state = std::round (value) != 0.0f;
    showState();
}

void OnOffContainer::showState()
{
    button.setToggleState (state, juce::dontSendNotification);
    button.setTooltip (juce::String (getDisplayName()) + ": " + (state ? "ON" : "OFF"));
}

void OnOffContainer::performKeyAction (ControlKeys::Action action)
{
    if (action.command == ControlKeys::Command::activate)
        onClick();
    else
        UIContainer::performKeyAction (action);
}

void OnOffContainer::onClick()
{
    // The state flips locally before the write, so the button shows the change without waiting for
    // the host's echo; setValue makes it a gesture of its own unless one is open.
    state = ! state;
    attachment.setValue (state ? 1.0f : 0.0f);
    showState();
}

void OnOffContainer::setStringValues (const std::vector<std::string>& captions)
{
    // One caption labels both states; any count other than one or two leaves the captions as they
    // were.
    if (captions.size() == 1)
        buttonLookAndFeel.offText = buttonLookAndFeel.onText = captions[0];
    else if (captions.size() == 2)
    {
        buttonLookAndFeel.offText = captions[0];
        buttonLookAndFeel.onText = captions[1];
    }
    button.repaint();
}

void OnOffContainer::setForceSmall (bool small)
{
    forceSmall = small;
    // Lays out again at once, as the button's size depends on forceSmall.
    resized();
}

void OnOffContainer::setForceSquare (bool square)
{
    buttonLookAndFeel.squareBox = square;
    button.repaint();
}

void OnOffContainer::setIsStateButton()
{
    setDisplayTitle (false);
    buttonLookAndFeel.iconMode = true;
    buttonLookAndFeel.powerStyle = true;
    // Empty captions leave only the power symbol.
    buttonLookAndFeel.onText = buttonLookAndFeel.offText = {};
    button.repaint();
}

void OnOffContainer::setIsRecordButton()
{
    buttonLookAndFeel.iconMode = true;
    buttonLookAndFeel.recordStyle = true;
    buttonLookAndFeel.onText = buttonLookAndFeel.offText = {};
    button.repaint();
}

void OnOffContainer::resized()
{
    layoutTitle();
    const auto width = static_cast<float> (getWidth());
    const auto labelHeight = getLabelHeight();
    auto c = width;
    auto d = static_cast<float> (getHeight()) - labelHeight;
    // Small mode uses a square a third of the width: a width of 90 gives a 30 by 30 box before
    // margins.
    if (forceSmall)
        c = d = width / 3.0f;
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    // The box is centred horizontally and centred vertically in the area below the label, then
    // shrunk by the margins.
    button.setBounds (static_cast<int> (left + (width - c) * 0.5f), static_cast<int> (top + ((static_cast<float> (getHeight()) - labelHeight - d) * 0.5f + labelHeight)),
                      static_cast<int> (c - (getRightMargin() + left)), static_cast<int> (d - (getBottomMargin() + top)));
}
