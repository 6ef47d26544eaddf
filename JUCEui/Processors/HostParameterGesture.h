#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Writes `normalisedValue` (0..1) to the host as one gesture (begin, set, end), so hosts record
    automation "touch" and their own undo correctly, after starting a new step of `undoManager`
    when one is given (a write that joins a step begun by its caller passes none). Writes nothing,
    not even the gesture, when the parameter holds that value already (see holdsValue). The one
    place that writes a whole gesture: the controls' attachments, the control editor, the editor
    writes that the processor's timer pushes and randomise all go through it. Message thread. */
void writeAsOneGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager, float normalisedValue);

/** Whether `normalisedValue` stands for the value `parameter` holds, compared in the parameter's
    own units (several normalised positions can stand for one value). */
[[nodiscard]] bool holdsValue (const juce::RangedAudioParameter& parameter, float normalisedValue);
