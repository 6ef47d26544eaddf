/*
 * Each editor shows one host parameter with a title, value field, unit label, OK button and
 * default button. setControl fills the field with the current value, as a number for float
 * parameters or as the host's name for the value otherwise, and remembers that text as shownText.
 * readTypedValue treats unchanged text as no change, parses anything else, and marks the field red
 * when it is refused. With a delegate, Return and OK defer to it so that several editors apply
 * together; without one, the editor writes its own value as a new undo transaction. The default
 * button writes the parameter's normalised default directly.
 */
#include "JUCEui/UI/Overlays/ControlEditorParameter.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Processors/HostParameterGesture.h"
#include "JUCEui/UI/Overlays/TypedValue.h"

#include <cmath>

ControlEditorParameter::ControlEditorParameter (juce::UndoManager* undo)
    : undoManager (undo)
{
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (valueField);
    addAndMakeVisible (okButton);
    addAndMakeVisible (defaultButton);
    addAndMakeVisible (unitLabel);

    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLabel.setJustificationType (juce::Justification::centred);
    unitLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    unitLabel.setJustificationType (juce::Justification::centredLeft);

    valueField.setLookAndFeel (&lookAndFeel);
    valueField.setColour (juce::TextEditor::backgroundColourId, Kelmor::background.brighter (0.04f));
    valueField.setColour (juce::TextEditor::focusedOutlineColourId, Kelmor::blue);
    // Sets the normal outline colours.
    showRefused (false);
    valueField.setSelectAllWhenFocused (true);
    valueField.onReturnKey = [this]
    { onConfirm(); };
    valueField.onEscapeKey = [this]
    {
        if (delegate != nullptr)
            delegate->onCancel();
    };
    // Editing the text clears a refusal mark.
    valueField.onTextChange = [this]
    { showRefused (false); };

    for (auto* button : {&okButton, &defaultButton})
    {
        // Tab goes from value field to value field; the buttons answer the mouse.
        button->setWantsKeyboardFocus (false);
        button->setLookAndFeel (&lookAndFeel);
        button->setColour (juce::TextButton::buttonColourId, Kelmor::background.brighter (0.04f));
        button->setColour (juce::TextButton::buttonOnColourId, Kelmor::background);
    }
    okButton.setColour (juce::TextButton::textColourOnId, Kelmor::blue);
    defaultButton.setColour (juce::TextButton::textColourOnId, juce::Colours::grey);
    okButton.onClick = [this]
    { onConfirm(); };
    defaultButton.onClick = [this]
    { onSetToDefault(); };
}

ControlEditorParameter::~ControlEditorParameter()
{
    valueField.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    defaultButton.setLookAndFeel (nullptr);
}

bool ControlEditorParameter::isContinuous() const
{
    // Only float parameters count as continuous; all others are read and shown through names.
    return dynamic_cast<juce::AudioParameterFloat*> (hostParameter) != nullptr;
}

// One text per whole value from the range's start to its end. For example, a range of 1..4 gives
// four names, with index 0 for the value 1.
juce::StringArray ControlEditorParameter::hostNames() const
{
    const auto& range = hostParameter->getNormalisableRange();
    juce::StringArray texts;
    for (auto value = static_cast<int> (range.start); value <= static_cast<int> (range.end); ++value)
        texts.add (hostParameter->getText (hostParameter->convertTo0to1 (static_cast<float> (value)), 0));
    return texts;
}

void ControlEditorParameter::setControl (const EditableParameter& editable)
{
    hostParameter = editable.hostParameter;
    itemNames = editable.itemNames;
    jassert (hostParameter != nullptr);
    titleLabel.setText (editable.control.name, juce::dontSendNotification);
    if (hostParameter == nullptr)
        return;

    const auto value = getCurrentValue();
    if (isContinuous())
    {
        shownText = TypedValue::formatNumber (value);
        // The unit comes from the control's own parameter when it has one, otherwise from the host
        // parameter's label.
        unitLabel.setText (editable.control.parameter != nullptr ? juce::String (getUnitString (editable.control.parameter)) : hostParameter->getLabel(),
                           juce::dontSendNotification);
    }
    else
    {
        // The name index is offset by the range start: in a range of 1..4, the value 3 picks index
        // 2.
        shownText = hostNames()[juce::roundToInt (value) - static_cast<int> (hostParameter->getNormalisableRange().start)];
        unitLabel.setText ({}, juce::dontSendNotification);
    }
    valueField.setText (shownText, juce::dontSendNotification);
    showRefused (false);
}

float ControlEditorParameter::getCurrentValue() const
{
    return hostParameter != nullptr ? hostParameter->convertFrom0to1 (hostParameter->getValue()) : 0.0f;
}

bool ControlEditorParameter::readTypedValue (std::optional<float>& value)
{
    value.reset();
    if (hostParameter == nullptr)
        return false;
    const auto text = valueField.getText();
    // Unchanged text succeeds with no value, so the caller writes nothing for this field.
    if (text == shownText)
        return true;
    if (isContinuous())
        value = TypedValue::parseNumber (text, unitLabel.getText());
    else if (const auto choice = TypedValue::parseChoice (text, hostNames(), itemNames))
        value = hostParameter->getNormalisableRange().start + static_cast<float> (*choice);

    showRefused (! value.has_value());
    return value.has_value();
}

void ControlEditorParameter::writeValue (float value)
{
    if (hostParameter != nullptr)
        writeAsOneGesture (*hostParameter, nullptr, hostParameter->convertTo0to1 (value));
}

bool ControlEditorParameter::onConfirm()
{
    // With a delegate, the delegate reads this field along with the others and its answer is
    // returned.
    if (delegate != nullptr)
        return delegate->onApplyRequested();
    std::optional<float> value;
    if (! readTypedValue (value))
        return false;
    if (value.has_value())
    {
        if (undoManager != nullptr)
            undoManager->beginNewTransaction();
        writeValue (*value);
    }
    return true;
}

void ControlEditorParameter::onSetToDefault()
{
    // Without a parameter, the default button does nothing.
    if (hostParameter == nullptr)
        return;
    // Exactly the default, not a round trip through the parameter's units.
    apply (hostParameter->getDefaultValue());
}

void ControlEditorParameter::apply (float normalisedValue)
{
    // Writes through the undo manager, then lets the delegate close the overlay.
    writeAsOneGesture (*hostParameter, undoManager, normalisedValue);
    if (delegate != nullptr)
        delegate->onConfirm();
}

void ControlEditorParameter::showRefused (bool refused)
{
    // Normally white, and blue when focused; a refusal turns both outlines red.
    valueField.setColour (juce::TextEditor::outlineColourId, refused ? Kelmor::red : juce::Colours::white);
    valueField.setColour (juce::TextEditor::focusedOutlineColourId, refused ? Kelmor::red : Kelmor::blue);
    valueField.repaint();
}

std::string ControlEditorParameter::getUnitString (const Parameter* parameter)
{
    if (parameter == nullptr)
        return {};
    switch (parameter->unit)
    {
        case ParameterUnit::Percent:
            return "%";
        case ParameterUnit::Seconds:
            return "s";
        case ParameterUnit::Milliseconds:
            return "ms";
        case ParameterUnit::Degrees:
            return "\xc2\xb0";
        case ParameterUnit::Rate: // the host value, in Hz, whatever the control shows
        case ParameterUnit::Frequency:
            return "Hz";
        case ParameterUnit::Decibels:
            return "dB";
        case ParameterUnit::Generic:
        case ParameterUnit::Integer:
        case ParameterUnit::OnOff:
            return {};
    }
    // Reached only for a value outside the listed units; it gives no unit.
    return {};
}

void ControlEditorParameter::resized()
{
    const auto width = getWidth(), height = getHeight();
    // Three rows: the title; the field, unit and OK; then the default button. At width 180 the
    // field is 86 px wide at x 4, the unit 26 px at x 94, and OK 52 px at x 124.
    const auto third = height / 3;
    titleLabel.setBounds (0, 0, width, third);
    valueField.setBounds (4, third + 4, width / 2 - 4, third - 8);
    unitLabel.setBounds (width / 2 + 4, third + 4, width / 6 - 4, third - 8);
    okButton.setBounds (2 * width / 3 + 4, third + 4, width / 3 - 8, third - 8);
    defaultButton.setBounds (4, 2 * height / 3 + 4, width - 8, third - 8);

    const auto font = Kelmor::getFontLight();
    // The font heights scale with the editor's height.
    titleLabel.setFont (font.withHeight (0.25f * static_cast<float> (height)));
    unitLabel.setFont (font.withHeight (0.2f * static_cast<float> (height)));
    valueField.applyFontToAllText (font.withHeight (0.2f * static_cast<float> (height)));
}
