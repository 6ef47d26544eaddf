// libFuzzer target: the preset file reader. Every input is read as a preset document with both
// readers; the state must keep one finite value per parameter, and a preset written from it must
// read back to the same written text (writing normalises values once, then is stable).

#include "JUCEui/Preset/PresetParser.h"
#include "WavoloEQ/EQ3ParameterList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
juce::ValueTree makeDefaultState (const ParameterList& parameters)
{
    juce::ValueTree state ("Parameters");

    for (const auto* parameter : parameters.getDSPParameters())
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", juce::String (parameter->name), nullptr);
        child.setProperty ("value", parameter->defaultValue, nullptr);
        state.appendChild (child, nullptr);
    }

    return state;
}

void check (bool condition)
{
    if (! condition)
        std::abort();
}

juce::String writtenText (PresetParser& parser, const juce::ValueTree& state, ParameterList& parameters, const std::vector<juce::String>& categories)
{
    return parser.presetFromValueTree (state, &parameters, categories)->toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static EQ3ParameterList parameters;
    static const juce::ValueTree defaultState = makeDefaultState (parameters);
    static PresetParser parser;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));

    juce::XmlDocument categoryDocument (text);
    const auto categories = PresetParser::categoriesFromPreset (&categoryDocument);

    for (const auto& category : categories)
        check (category.isNotEmpty());

    juce::XmlDocument document (text);
    const auto result = parser.valueTreeFromPreset (defaultState, &document, &parameters);
    check (result.state.getNumChildren() == defaultState.getNumChildren());

    for (int i = 0; i < result.state.getNumChildren(); ++i)
    {
        const auto child = result.state.getChild (i);
        check (child["id"] == defaultState.getChild (i)["id"]);
        check (std::isfinite (static_cast<double> (child["value"])));
    }

    const auto written = writtenText (parser, result.state, parameters, categories);
    juce::XmlDocument writtenDocument (written);
    const auto reread = parser.valueTreeFromPreset (defaultState, &writtenDocument, &parameters);
    juce::XmlDocument writtenCategoryDocument (written);
    const auto rereadCategories = PresetParser::categoriesFromPreset (&writtenCategoryDocument);
    check (writtenText (parser, reread.state, parameters, rereadCategories) == written);

    return 0;
}
