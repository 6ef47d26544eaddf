#pragma once

#include <juce_core/juce_core.h>

/** The temporary folder that JuceTestMain sets up for the whole test run: the product's documents,
    shared-data and settings folders and the home folder all point below it, so tests never touch
    the real ones. It is deleted when the run ends. */
namespace TestDataRoot
{
/** Creates the folder and points WAVOLO_DATA_ROOT and HOME at it. Call once, before JUCE starts. */
void install();

/** The folder made by install(). */
juce::File get();

/** Deletes everything below the folder, so that a test starts from an empty machine. */
void clear();

/** Deletes the folder. */
void remove();
} // namespace TestDataRoot
