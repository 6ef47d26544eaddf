#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

/** How the preset manager reaches the processor that owns it. Message thread. */
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Loads a complete parameter-tree state (a preset's values). */
    virtual void replaceTreeState (juce::ValueTree state) = 0;

    /** Stores the favourites text in the settings file. */
    virtual void saveFavoritePresets (juce::String favourites) = 0;

    /** Reads the favourites text from the settings file and hands it to the manager's
        retrieveFavoritePresets(text). */
    virtual void retrieveFavoritePresets() = 0;

    /** The kernel's parameter list. */
    virtual ParameterList* getParameters() = 0;

    /** A deep copy of the current parameter-tree state. */
    virtual juce::ValueTree getCurrentTreeState() = 0;
};
