/*
 * Holds the parameter state in one ValueTree with a child per DSP parameter, addressed by its "id"
 * property. setValue tells the attached manager that a parameter changed, replaceTreeState counts
 * each load, and the favourites text changes only while no problem is set.
 */
#include "helpers/FakePresetManagerDelegate.h"

#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "JUCEui/Preset/ParameterTree.h"

FakePresetManagerDelegate::FakePresetManagerDelegate (ParameterList& parameterList)
    : parameters (parameterList)
{
    // The fake starts at the defaults, as a newly built processor would.
    currentState = makeDefaultState();
}

juce::ValueTree FakePresetManagerDelegate::makeDefaultState() const
{
    juce::ValueTree state (ParameterTree::rootType);

    for (const auto* parameter : parameters.getDSPParameters())
        state.appendChild (ParameterTree::makeParameter (juce::String (parameter->name), parameter->defaultValue), nullptr);

    return state;
}

double FakePresetManagerDelegate::getValue (const juce::String& id) const
{
    // An unknown id finds no child, and the result is converted from an empty var.
    return currentState.getChildWithProperty ("id", id).getProperty ("value");
}

void FakePresetManagerDelegate::setValue (const juce::String& id, double value)
{
    currentState.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);

    if (manager != nullptr)
        manager->parameterHasChanged();
}

void FakePresetManagerDelegate::replaceTreeState (juce::ValueTree state)
{
    // ValueTree shares its data, so later changes the caller makes to `state` also show here.
    currentState = state;
    ++loadCount;
}

juce::String FakePresetManagerDelegate::updateFavourites (const std::function<juce::String (const juce::String& stored)>& change)
{
    // The change always runs on the stored text, but its result is dropped when a problem is set.
    const auto changed = change (favouritesText);

    if (favouritesProblem.isEmpty())
        favouritesText = changed;

    return favouritesProblem;
}

void FakePresetManagerDelegate::retrieveFavoritePresets()
{
    if (manager != nullptr)
        manager->retrieveFavoritePresets (favouritesText);
}

ParameterList* FakePresetManagerDelegate::getParameters()
{
    return &parameters;
}

juce::ValueTree FakePresetManagerDelegate::getCurrentTreeState()
{
    // A deep copy, so callers cannot change currentState through it.
    return currentState.createCopy();
}
