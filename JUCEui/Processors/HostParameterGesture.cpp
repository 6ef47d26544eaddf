/*
 * Sends a parameter change to the host inside one begin, set and end gesture, skipping writes that
 * leave the value unchanged.
 */
#include "JUCEui/Processors/HostParameterGesture.h"

void writeAsOneGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager, float normalisedValue)
{
    if (holdsValue (parameter, normalisedValue))
        return;
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

bool holdsValue (const juce::RangedAudioParameter& parameter, float normalisedValue)
{
    // Stepped int over 0..4: normalised 0.5 and 0.52 both convert to 2, so they count as equal.
    return parameter.convertFrom0to1 (parameter.getValue()) == parameter.convertFrom0to1 (normalisedValue);
}
