#include "JUCEui/UI/Overlays/ControlEditorParameter.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Processors/HostParameterGesture.h"
#include "JUCEui/UI/Overlays/TypedValue.h"

#include <cmath>

namespace
{
/** Four significant digits (at least one decimal before trimming) without trailing zeros: "250",
    "-3.5", "0.025", "12000". */
juce::String formatNumber (float value)
{
    const auto magnitude = static_cast<int> (std::floor (std::log10 (std::max (std::abs (value), 1e-3f))));
    const auto text = juce::String (value, std::max (1, 3 - magnitude));
    return text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}
} // namespace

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
    showRefused (false);
    valueField.setSelectAllWhenFocused (true);
    valueField.onReturnKey = [this]
    { onConfirm(); };
    valueField.onEscapeKey = [this]
    {
        if (delegate != nullptr)
            delegate->onCancel();
    };
    valueField.onTextChange = [this]
    { showRefused (false); };

    for (auto* button : {&okButton, &defaultButton})
    {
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
    return dynamic_cast<juce::AudioParameterFloat*> (hostParameter) != nullptr;
}

juce::StringArray ControlEditorParameter::choiceTexts() const
{
    const auto& range = hostParameter->getNormalisableRange();
    const auto first = static_cast<int> (range.start), last = static_cast<int> (range.end);
    // The control's own names when it names every value, else the host parameter's texts.
    if (itemNames.size() == last - first + 1)
        return itemNames;
    juce::StringArray texts;
    for (auto value = first; value <= last; ++value)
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

    if (isContinuous())
    {
        const auto value = hostParameter->convertFrom0to1 (hostParameter->getValue());
        valueField.setText (formatNumber (value), juce::dontSendNotification);
        unitLabel.setText (editable.control.parameter != nullptr ? juce::String (getUnitString (editable.control.parameter)) : hostParameter->getLabel(),
                           juce::dontSendNotification);
    }
    else
    {
        const auto value = juce::roundToInt (hostParameter->convertFrom0to1 (hostParameter->getValue()));
        valueField.setText (choiceTexts()[value - static_cast<int> (hostParameter->getNormalisableRange().start)], juce::dontSendNotification);
        unitLabel.setText ({}, juce::dontSendNotification);
    }
    showRefused (false);
}

bool ControlEditorParameter::onConfirm()
{
    if (hostParameter == nullptr)
        return false;
    const auto text = valueField.getText();
    std::optional<float> value;
    if (isContinuous())
        value = TypedValue::parseNumber (text, unitLabel.getText());
    else if (const auto choice = TypedValue::parseChoice (text, choiceTexts()))
        value = hostParameter->getNormalisableRange().start + static_cast<float> (*choice);

    if (! value.has_value())
    {
        showRefused (true);
        return false;
    }
    apply (hostParameter->convertTo0to1 (*value));
    return true;
}

void ControlEditorParameter::onSetToDefault()
{
    if (hostParameter == nullptr)
        return;
    // Exactly the default, not a round trip through the parameter's units.
    apply (hostParameter->getDefaultValue());
}

void ControlEditorParameter::apply (float normalisedValue)
{
    writeAsOneGesture (*hostParameter, undoManager, normalisedValue);
    if (delegate != nullptr)
        delegate->onConfirm();
}

void ControlEditorParameter::showRefused (bool refused)
{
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
    return {};
}

void ControlEditorParameter::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto third = height / 3;
    titleLabel.setBounds (0, 0, width, third);
    valueField.setBounds (4, third + 4, width / 2 - 4, third - 8);
    unitLabel.setBounds (width / 2 + 4, third + 4, width / 6 - 4, third - 8);
    okButton.setBounds (2 * width / 3 + 4, third + 4, width / 3 - 8, third - 8);
    defaultButton.setBounds (4, 2 * height / 3 + 4, width - 8, third - 8);

    const auto font = Kelmor::getFontLight();
    titleLabel.setFont (font.withHeight (0.25f * static_cast<float> (height)));
    unitLabel.setFont (font.withHeight (0.2f * static_cast<float> (height)));
    valueField.applyFontToAllText (font.withHeight (0.2f * static_cast<float> (height)));
}
