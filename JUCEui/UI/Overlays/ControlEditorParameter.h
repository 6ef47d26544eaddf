#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"
#include "JUCEui/UI/Overlays/EditableParameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

/** Told by a value editor that its value was applied or that typing was given up. */
class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;

    /** Return or "OK" in the editor: apply what every field of the panel holds (readTypedValue,
        writeValue). Returns false, applying nothing, when a field reads as no value. */
    virtual bool onApplyRequested() = 0;

    /** A value was applied (the default). */
    virtual void onConfirm() = 0;

    /** Escape was pressed in the value field; nothing was applied. */
    virtual void onCancel() = 0;
};

/** Lets the user type an exact value for one parameter: the control's name, the value as text with
    its unit, "OK" and "Set to default value". A float parameter shows its value with as many
    digits as give it back exactly and takes a number ("1.2 kHz", "-3 dB", "1,5 kHz"); rates are
    typed in Hz. An int or bool parameter shows its value by the host's name ("Sine", "Output 2",
    "2bars") and takes that name or the control's short form ("sin", "2") in any ASCII letter case,
    with or without spaces, or the item's number, counted from 1. Text left as it was shown leaves
    the value alone. Text that reads as no value is refused: the parameter keeps its value, the
    field is outlined in red, and the delegate is not told. Each applied value is one gesture and
    one undo step. Message thread. */
class ControlEditorParameter : public juce::Component
{
public:
    /** `undoManager` (may be null) receives one step per applied value. */
    explicit ControlEditorParameter (juce::UndoManager* undoManager);
    ~ControlEditorParameter() override;

    /** Shows one parameter's name, value and unit. */
    void setControl (const EditableParameter& editable);

    /** Return or "OK": with a delegate, asks it to apply the panel; alone, applies the typed
        value. Returns false, changing nothing, when the text reads as no value. */
    bool onConfirm();

    /** Reads the field: true with `value` empty when the text is as it was shown, true with the
        value (parameter units) when it reads as one, false (outlining the field in red) when it
        does not. */
    bool readTypedValue (std::optional<float>& value);

    /** Writes `value` (parameter units) as one gesture, joining the caller's undo step. */
    void writeValue (float value);

    /** The parameter's current value in its own units. */
    [[nodiscard]] float getCurrentValue() const;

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
    [[nodiscard]] juce::StringArray hostNames() const;
    void apply (float normalisedValue);
    void showRefused (bool refused);

    juce::UndoManager* undoManager;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::StringArray itemNames;
    juce::String shownText;
    juce::Label titleLabel;
    juce::TextEditor valueField;
    juce::Label unitLabel;
    juce::TextButton okButton{"OK"};
    juce::TextButton defaultButton{"Set to default value"};
    PresetButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorParameter)
};
