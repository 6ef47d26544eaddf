/*
 * Builds the save-as dialog from a title, a name field, a red reason line, wrapping category tags
 * and SAVE and CANCEL buttons. Every change to the name or the extension goes through
 * inputTextChanged, which enables SAVE only when PresetNameRules gives no refusal. Return and SAVE
 * call saveAs, which passes the cleaned name and chosen categories to the delegate and hides the
 * dialog; Escape and CANCEL only hide it.
 */
#include "JUCEui/UI/Overlays/SaveAsDialog.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/UI/Overlays/SaveAsDialogDelegate.h"

SaveAsDialog::SaveAsDialog (SaveAsDialogDelegate* saveDelegate)
    : delegate (saveDelegate)
{
    title.setText ("Save preset as...", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setLookAndFeel (&lookAndFeel);

    reason.setJustificationType (juce::Justification::centred);
    reason.setColour (juce::Label::textColourId, Kelmor::red);
    reason.setLookAndFeel (&lookAndFeel);

    nameField.setTextToShowWhenEmpty ("ENTER PRESET NAME...", juce::Colours::grey);
    nameField.setSelectAllWhenFocused (true);
    nameField.setColour (juce::TextEditor::backgroundColourId, Kelmor::background.brighter (0.04f));
    nameField.setColour (juce::TextEditor::outlineColourId, juce::Colours::white);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, Kelmor::blue);
    nameField.onTextChange = [this]
    { inputTextChanged(); };
    nameField.onReturnKey = [this]
    { saveAs(); };
    nameField.onEscapeKey = [this]
    { setVisible (false); };

    styleButton (saveButton, Kelmor::blue);
    styleButton (cancelButton, juce::Colours::grey);
    saveButton.onClick = [this]
    { saveAs(); };
    cancelButton.onClick = [this]
    { setVisible (false); };

    // Ten tags in one row of a dialog at 80 % came out too small to read; they wrap instead.
    categoriesSelector.setSingleRow (false);

    addAndMakeVisible (title);
    addAndMakeVisible (nameField);
    addAndMakeVisible (reason);
    addAndMakeVisible (categoriesSelector);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (saveButton);
    // Sets SAVE's state and the reason line for the empty name before anything is typed.
    inputTextChanged();
}

SaveAsDialog::~SaveAsDialog()
{
    title.setLookAndFeel (nullptr);
    reason.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SaveAsDialog::setPresetExtension (const juce::String& presetExtension)
{
    extension = presetExtension;
    // The name rules count the extension in the name's length, so a name accepted before may now
    // be refused; the verdict is taken again.
    inputTextChanged();
}

void SaveAsDialog::setSelectedPreset (const Preset* preset)
{
    if (preset == nullptr || preset->isDefault())
        return;

    // Passing false sends no change message, so inputTextChanged is called by hand to bring SAVE
    // and the reason up to date.
    nameField.setText (preset->name, false);
    inputTextChanged();
    categoriesSelector.selectCategories (preset->categories);
}

void SaveAsDialog::inputTextChanged()
{
    const auto name = nameField.getText();
    const auto refusal = PresetNameRules::whyRefused (name, extension);
    saveButton.setEnabled (refusal.isEmpty());
    // An empty field shows no reason, but SAVE still follows the rules' verdict.
    reason.setText (name.isEmpty() ? juce::String() : refusal, juce::dontSendNotification);
}

void SaveAsDialog::saveAs()
{
    const auto name = nameField.getText();

    // Checked again because Return reaches saveAs even while SAVE is disabled.
    if (delegate == nullptr || ! PresetNameRules::isValidName (name, extension))
        return;

    delegate->onSavePresetAs (PresetNameRules::cleaned (name), categoriesSelector.getSelectedCategories());
    setVisible (false);
}

void SaveAsDialog::resized()
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    // The panel takes the middle 60 % of the width and 80 % of the height: a 500 by 350 dialog
    // puts it at (100, 35), sized 300 by 280.
    panel = {0.2f * width, 0.1f * height, 0.6f * width, 0.8f * height};

    // Seven rows: title, name, reason, three for the wrapped category tags, buttons.
    const auto e = panel.getHeight() / 7.0f;
    // Each row leaves a gap of a tenth of its height, half above and half below its box: a
    // 280-high panel gives 40-high rows, 36-high boxes, 2 down from each row's top.
    const auto g = 0.1f * e;
    const auto x = panel.getX();
    const auto y = panel.getY();
    const auto w = panel.getWidth();
    const auto place = [] (juce::Component& component, float left, float top, float boxWidth, float boxHeight)
    { component.setBounds (static_cast<int> (left), static_cast<int> (top), static_cast<int> (boxWidth), static_cast<int> (boxHeight)); };

    place (title, x, y + 0.5f * g, w, e - g);
    place (nameField, x, y + e + 0.5f * g, w, e - g);
    place (reason, x, y + 2.0f * e + 0.5f * g, w, e - g);
    place (categoriesSelector, x, y + 3.0f * e + 0.5f * g, w, 3.0f * e - g);
    place (saveButton, x, y + 6.0f * e + 0.5f * g, 0.5f * w - 0.5f * g, e - g);
    place (cancelButton, x + 0.5f * w + 0.5f * g, y + 6.0f * e + 0.5f * g, 0.5f * w - 0.5f * g, e - g);
    nameField.applyFontToAllText (Kelmor::getFontLight().withHeight (0.75f * e));
}

void SaveAsDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    // Raising without taking focus, then focusing the name field, lets typing start at once.
    toFront (false);
    nameField.grabKeyboardFocus();
}
