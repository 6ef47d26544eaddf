#pragma once

#include "JUCEui/UI/Overlays/Dialog.h"

class ConfirmDialogDelegate;

/** Asks before a preset is deleted or overwritten. The keyboard focus goes to CANCEL when it
    opens, so Return cancels, as Escape does: only a press on the action button deletes or
    overwrites. Message thread. */
class ConfirmDialog : public Dialog
{
public:
    /** What the dialog asks about. */
    enum Action
    {
        deletePreset = 0,
        overwritePreset = 1
    };

    /** Starts with the delete question; `delegate` is borrowed and may be null. */
    explicit ConfirmDialog (ConfirmDialogDelegate* delegate);
    ~ConfirmDialog() override;

    /** Asks about `action` for the preset named `presetName` (empty: "this preset"): its button
        text and outline and its question, which names the preset. */
    void setActionButton (Action action, const juce::String& presetName = {});

    [[nodiscard]] Action getAction() const noexcept { return action; }
    [[nodiscard]] juce::String getMessage() const { return message.getText(); }
    [[nodiscard]] juce::TextButton& getActionButton() noexcept { return actionButton; }
    [[nodiscard]] juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    /** The cancel button, so that Return never confirms. */
    [[nodiscard]] juce::Component& getFocusTarget() override { return cancelButton; }

    void resized() override;
    void visibilityChanged() override;

private:
    ConfirmDialogDelegate* delegate;
    juce::Label message;
    juce::TextButton actionButton;
    juce::TextButton cancelButton{"CANCEL"};
    Action action = deletePreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialog)
};
