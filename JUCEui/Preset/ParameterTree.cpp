/*
 * Defines the type and property names of the shared parameter tree and builds one "PARAM" child
 * holding an id and a value.
 */
#include "JUCEui/Preset/ParameterTree.h"

namespace ParameterTree
{
const juce::Identifier rootType{"Parameters"};
const juce::Identifier parameterType{"PARAM"};
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};

juce::ValueTree makeParameter (const juce::var& id, const juce::var& value)
{
    return juce::ValueTree (parameterType, {{idProperty, id}, {valueProperty, value}});
}
} // namespace ParameterTree
