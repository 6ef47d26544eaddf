#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class ParameterList;

/** How the preset manager reaches the processor that owns it. Message thread. */
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Loads a complete parameter-tree state (a preset's values). */
    virtual void replaceTreeState (juce::ValueTree state) = 0;

    /** Re-reads the favourites text from the settings file, hands it to `change` and stores the
        text `change` returns, as one step that no other instance, in any process, can come
        between. Returns why the favourites could not be saved, as a sentence for the user; empty
        when they were. */
    virtual juce::String updateFavourites (const std::function<juce::String (const juce::String& stored)>& change) = 0;

    /** Reads the favourites text from the settings file and hands it to the manager's
        retrieveFavoritePresets(text). */
    virtual void retrieveFavoritePresets() = 0;

    /** The kernel's parameter list. */
    virtual ParameterList* getParameters() = 0;

    /** A deep copy of the current parameter-tree state. */
    virtual juce::ValueTree getCurrentTreeState() = 0;
};
