#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"
#include "JUCEui/UI/Overlays/EditableParameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

/** Told by a value editor that its value was applied or that typing was given up. */
class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;

    /** A value was applied. */
    virtual void onConfirm() = 0;

    /** Escape was pressed in the value field; nothing was applied. */
    virtual void onCancel() = 0;
};

/** Lets the user type an exact value for one parameter: the control's name, the value as text with
    its unit, "OK" and "Set to default value". A float parameter takes a number ("1.2 kHz", "-3 dB");
    rates are typed in Hz; an int or bool parameter shows its value by the name its control shows
    ("FREE", "1/4", "Low Gain"; without names, the host parameter's text) and takes such a name in
    any letter case or the item's number, counted from 1 in the control's order. Text that reads as no value is refused: the parameter keeps its value, the field is
    outlined in red, and the delegate is not told. Each applied value is one gesture and one undo
    step. Message thread. */
class ControlEditorParameter : public juce::Component
{
public:
    /** `undoManager` (may be null) receives one step per applied value. */
    explicit ControlEditorParameter (juce::UndoManager* undoManager);
    ~ControlEditorParameter() override;

    /** Shows one parameter's name, value and unit. */
    void setControl (const EditableParameter& editable);

    /** Applies the typed value (Return or "OK"). Returns false, changing nothing, when the text
        reads as no value. */
    bool onConfirm();

    /** Applies the host parameter's default value. */
    void onSetToDefault();

    /** The unit of a parameter's host value ("Hz", "dB", "%"); empty for one without. */
    static std::string getUnitString (const Parameter* parameter);

    void resized() override;

    ControlEditorParameterDelegate* delegate = nullptr;

    [[nodiscard]] juce::TextEditor& getValueField() noexcept { return valueField; }
    [[nodiscard]] juce::Label& getTitleLabel() noexcept { return titleLabel; }
    [[nodiscard]] juce::Label& getUnitLabel() noexcept { return unitLabel; }
    [[nodiscard]] juce::TextButton& getOkButton() noexcept { return okButton; }
    [[nodiscard]] juce::TextButton& getDefaultButton() noexcept { return defaultButton; }

private:
    [[nodiscard]] bool isContinuous() const;
    [[nodiscard]] juce::StringArray choiceTexts() const;
    void apply (float normalisedValue);
    void showRefused (bool refused);

    juce::UndoManager* undoManager;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::StringArray itemNames;
    juce::Label titleLabel;
    juce::TextEditor valueField;
    juce::Label unitLabel;
    juce::TextButton okButton{"OK"};
    juce::TextButton defaultButton{"Set to default value"};
    PresetButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorParameter)
};
