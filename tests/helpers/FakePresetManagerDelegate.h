#pragma once

#include "JUCEui/Preset/PresetManager.h"

/** Stands in for the processor: keeps a parameter-tree state built from a parameter list, counts
    loads and keeps the favourites text in memory. */
class FakePresetManagerDelegate : public PresetManagerDelegate
{
public:
    explicit FakePresetManagerDelegate (ParameterList& parameterList);

    /** A "Parameters" tree with one "PARAM" child ("id", "value") per DSP parameter at its default. */
    juce::ValueTree makeDefaultState() const;

    /** The value of parameter `id` in the current state. */
    double getValue (const juce::String& id) const;

    /** Changes parameter `id` in the current state, as a control would. */
    void setValue (const juce::String& id, double value);

    void replaceTreeState (juce::ValueTree state) override;
    juce::String updateFavourites (const std::function<juce::String (const juce::String& stored)>& change) override;
    void retrieveFavoritePresets() override;
    ParameterList* getParameters() override;
    juce::ValueTree getCurrentTreeState() override;

    /** The manager that retrieveFavoritePresets() hands the text to. */
    PresetManager* manager = nullptr;
    juce::ValueTree currentState;
    int loadCount = 0;
    juce::String favouritesText;
    /** What updateFavourites reports; when set, the text is not stored, as with a read-only file. */
    juce::String favouritesProblem;

private:
    ParameterList& parameters;
};
