// libFuzzer target: the preset file reader. Every input is read as a preset document with both
// readers; the state must keep one finite value per parameter, and the preset written from it must
// become stable under reading and writing again. A document the XML check accepts must parse no
// deeper than the nesting limit.

#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/XmlInput.h"
#include "WavoloEQ/EQ3ParameterList.h"
#include "helpers/FakePresetManagerDelegate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

/** How many levels of elements the tree holds. */
int depthOf (const juce::XmlElement& element)
{
    int deepest = 0;

    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepest = std::max (deepest, depthOf (*child));

    return deepest + 1;
}

juce::String writtenText (PresetParser& parser, const juce::ValueTree& state, ParameterList& parameters, const std::vector<juce::String>& categories)
{
    return parser.presetFromValueTree (state, &parameters, categories)->toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static EQ3ParameterList parameters;
    static const juce::ValueTree defaultState = FakePresetManagerDelegate (parameters).makeDefaultState();
    static PresetParser parser;

    // As the program reads every preset: through the check that keeps JUCE's parser from hanging.
    const auto text = XmlInput::checked (juce::String::createStringFromData (data, static_cast<int> (size)));

    // What the check lets through, JUCE's parser nests no deeper than the limit.
    if (const auto root = juce::XmlDocument (text).getDocumentElement())
        check (depthOf (*root) <= InputLimits::nestingDepth);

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

    // Writing normalises: values to six digits, a value beyond a float to "inf", which reads back
    // as the default. After that, reading and writing again must change nothing.
    auto written = writtenText (parser, result.state, parameters, categories);

    for (int pass = 0; pass < 2; ++pass)
    {
        juce::XmlDocument writtenDocument (written);
        const auto reread = parser.valueTreeFromPreset (defaultState, &writtenDocument, &parameters);
        juce::XmlDocument writtenCategoryDocument (written);
        const auto rewritten = writtenText (parser, reread.state, parameters, PresetParser::categoriesFromPreset (&writtenCategoryDocument));
        check (pass == 0 || rewritten == written);
        written = rewritten;
    }

    return 0;
}
