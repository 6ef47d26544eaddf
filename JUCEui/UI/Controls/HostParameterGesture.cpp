/*
 * Writes one normalised value to the host between beginChangeGesture and endChangeGesture, after
 * opening a new undo transaction when an undo manager is given.
 */
#include "JUCEui/UI/Controls/HostParameterGesture.h"

void writeAsOneGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager, float normalisedValue)
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
