#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The parameter tree that host states and presets share: a "Parameters" root with one "PARAM"
    child per parameter, holding its "id" and its "value" in parameter units. */
namespace ParameterTree
{
extern const juce::Identifier rootType;
extern const juce::Identifier parameterType;
extern const juce::Identifier idProperty;
extern const juce::Identifier valueProperty;

/** One parameter's child. */
juce::ValueTree makeParameter (const juce::var& id, const juce::var& value);
} // namespace ParameterTree
