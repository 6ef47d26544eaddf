/*
 * The dialog holds a message label and two buttons. setActionButton chooses the action and with it
 * the button text, colour and question. Cancel only hides the dialog; the action button hides it,
 * then hands the stored action to the delegate. Each time the dialog is shown, visibilityChanged
 * brings it to the front and focuses CANCEL.
 */
#include "JUCEui/UI/Overlays/ConfirmDialog.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Overlays/ConfirmDialogDelegate.h"

ConfirmDialog::ConfirmDialog (ConfirmDialogDelegate* confirmDelegate)
    : delegate (confirmDelegate)
{
    message.setJustificationType (juce::Justification::centred);
    message.setLookAndFeel (&lookAndFeel);
    styleButton (actionButton, Kelmor::red);
    styleButton (cancelButton, juce::Colours::grey);
    setActionButton (deletePreset);

    cancelButton.onClick = [this]
    { setVisible (false); };
    actionButton.onClick = [this]
    {
        // With no delegate the action button does nothing and the dialog stays open.
        if (delegate == nullptr)
            return;

        // Hidden first: the answer may bring the question back (a preset changed meanwhile).
        setVisible (false);
        delegate->onConfirm (action);
    };

    addAndMakeVisible (message);
    addAndMakeVisible (actionButton);
    addAndMakeVisible (cancelButton);
}

ConfirmDialog::~ConfirmDialog()
{
    // Detaches the look-and-feel from each child before the dialog is destroyed.
    message.setLookAndFeel (nullptr);
    actionButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void ConfirmDialog::setActionButton (Action newAction, const juce::String& presetName)
{
    action = newAction;
    // For example, "Pad" gives: the preset "Pad". An empty name gives: this preset.
    const auto preset = presetName.isEmpty() ? juce::String ("this preset") : "the preset \"" + presetName + "\"";

    // Any action other than overwritePreset gets the delete wording.
    if (action == overwritePreset)
    {
        actionButton.setButtonText ("SAVE");
        actionButton.setColour (juce::TextButton::textColourOnId, Kelmor::blue);
        message.setText ("Are you sure you want to overwrite " + preset + "?", juce::dontSendNotification);
    }
    else
    {
        actionButton.setButtonText ("DELETE");
        actionButton.setColour (juce::TextButton::textColourOnId, Kelmor::red);
        message.setText ("Are you sure you want to delete " + preset + "?", juce::dontSendNotification);
    }
}

void ConfirmDialog::resized()
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    // A centred panel 40% wide and 20% high. For example, 500×300 gives a 200×60 panel at (150,
    // 120).
    panel = {0.3f * width, 0.4f * height, width - 0.6f * width, height - 0.8f * height};

    // The message takes the top half less g; the buttons take the bottom half, starting f below
    // the middle with 2g between them. For a 60 px panel: d = 30, f = 3, g = 1.5, message 28.5
    // high, buttons 27 high and 98.5 wide each.
    const auto d = panel.getHeight() / 2.0f;
    const auto f = 0.1f * d;
    const auto g = f / 2.0f;
    const auto buttonWidth = 0.5f * panel.getWidth() - g;
    message.setBounds (juce::Rectangle<float> (panel.getX(), panel.getY(), panel.getWidth(), d - g).toNearestIntEdges());
    actionButton.setBounds (juce::Rectangle<float> (panel.getX(), panel.getY() + d + f, buttonWidth, d - f).toNearestIntEdges());
    cancelButton.setBounds (juce::Rectangle<float> (panel.getX() + 0.5f * panel.getWidth() + g, panel.getY() + d + f, buttonWidth, d - f).toNearestIntEdges());
}

void ConfirmDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    toFront (false);
    // The safe choice: Return must never delete or overwrite.
    cancelButton.grabKeyboardFocus();
}
