#pragma once

#include "JUCEui/UI/Overlays/Dialog.h"
#include "JUCEui/UI/PresetBrowser/CategoriesSelector.h"

class Preset;
class SaveAsDialogDelegate;

/** Asks for the name and categories of a new user preset. Its SAVE button (and Return in the name
    field) works only for a name that PresetNameRules accepts, the rules the preset manager saves
    by; for any other typed name the dialog says why it cannot be used. Escape and CANCEL close it.
    It keeps the name and categories of the last selected preset that is not the default one, or
    of the user's last edits. Message thread. */
class SaveAsDialog : public Dialog
{
public:
    /** `delegate` is borrowed and may be null. */
    explicit SaveAsDialog (SaveAsDialogDelegate* delegate);
    ~SaveAsDialog() override;

    /** The preset file extension (without the dot) that the name rules count in the name's length. */
    void setPresetExtension (const juce::String& extension);

    /** The product's categories, offered as tags. */
    void setCategories (const std::vector<juce::String>& categories) { categoriesSelector.setCategories (categories); }

    /** Pre-fills the name and categories from `preset`; nothing for the default preset or null. */
    void setSelectedPreset (const Preset* preset);

    /** Saves under the typed name, when it is one the rules accept and there is a delegate, and
        closes the dialog. */
    void saveAs();

    [[nodiscard]] juce::TextEditor& getNameField() noexcept { return nameField; }

    /** The name field. */
    [[nodiscard]] juce::Component& getFocusTarget() override { return nameField; }
    [[nodiscard]] juce::TextButton& getSaveButton() noexcept { return saveButton; }
    [[nodiscard]] CategoriesSelector& getCategoriesSelector() noexcept { return categoriesSelector; }

    /** Why the typed name cannot be used; empty while it can or while the field is empty. */
    [[nodiscard]] juce::String getReason() const { return reason.getText(); }

    void resized() override;
    void visibilityChanged() override;

private:
    /** Follows the typed name: SAVE enabled exactly for an accepted name, the reason shown otherwise. */
    void inputTextChanged();

    CategoriesSelector categoriesSelector;
    SaveAsDialogDelegate* delegate;
    juce::Label title;
    juce::TextEditor nameField;
    juce::Label reason;
    juce::TextButton saveButton{"SAVE"};
    juce::TextButton cancelButton{"CANCEL"};
    juce::String extension;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsDialog)
};
