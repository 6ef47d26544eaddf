#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Sends `normalisedValue` (0..1) to the host as one gesture that starts a new step of
    `undoManager` (none when null): what a typed value or a reset from a panel needs, where no
    drag spans several writes. Message thread. */
void writeAsOneGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager, float normalisedValue);
