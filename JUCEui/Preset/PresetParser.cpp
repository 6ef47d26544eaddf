#include "JUCEui/Preset/PresetParser.h"

#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "JUCEui/Preset/ParameterTree.h"
#include "JUCEui/Preset/TextRules.h"

#include <algorithm>
#include <cmath>

namespace
{
using ParameterTree::idProperty;
using ParameterTree::valueProperty;
const juce::String categoriesKey ("Categories");

Parameter* findParameter (ParameterList* parameters, const juce::String& key)
{
    if (parameters == nullptr)
        return nullptr;

    const auto name = key.toStdString();

    for (auto* parameter : parameters->getDSPParameters())
        if (parameter->name == name)
            return parameter;

    return nullptr;
}

/** Calls `visit (key, element)` for each element of a property list's dictionary (the first child
    of its root), in order, with the text of the last <key> element up to it (empty before the
    first): a value element comes with its key, a <key> element with its own text. Nothing when the
    document has no dictionary. */
template <typename Visit>
void forEachEntry (juce::XmlDocument* document, Visit&& visit)
{
    const auto root = document != nullptr ? document->getDocumentElement() : nullptr;

    if (root == nullptr || root->getFirstChildElement() == nullptr)
        return;

    juce::String key;

    for (auto* element : root->getFirstChildElement()->getChildIterator())
    {
        if (element->hasTagName ("key"))
            key = element->getAllSubText();

        visit (key, *element);
    }
}

/** Stores a number in the state's child of the given id, if there is one. */
void setStateValue (juce::ValueTree& state, const juce::String& key, double value)
{
    auto child = state.getChildWithProperty (idProperty, key);

    if (child.isValid())
        child.setProperty (valueProperty, value, nullptr);
}

/** The text of a string-valued parameter, or an empty string when it is written as a number. */
juce::String textOfValue (const Parameter& parameter, float value)
{
    // Values are truncated to a position; one that no position can hold (a huge number, infinity
    // or NaN read from a file) is written as a number instead of being converted.
    if (parameter.destinationGroup != nullptr)
    {
        const auto& destinations = parameter.destinationGroup->destinations;

        // A value outside the group cannot be named; it is written as a number instead.
        if (value > -1.0f && value < static_cast<float> (destinations.size()))
            return destinations[static_cast<size_t> (value)].name;

        return {};
    }

    if (parameter.hasFlag (ParameterFlags::PresetAsText) && std::isfinite (value))
        return parameter.stringFromValue (std::clamp (std::trunc (value), parameter.min, parameter.max));

    return {};
}
} // namespace

PresetParser::PresetData PresetParser::valueTreeFromPreset (juce::ValueTree defaultState, juce::XmlDocument* document, ParameterList* parameters)
{
    PresetData result{defaultState.createCopy(), {}};

    forEachEntry (document, [this, &result, parameters] (const juce::String& key, const juce::XmlElement& element)
                  {
        if (element.hasTagName ("real") || element.hasTagName ("integer"))
        {
            // Files saved by earlier versions under a decimal-comma locale hold "-3,5": the
            // reader takes it as the number the user saved. Text that is no number reads as 0.
            const auto text = element.getAllSubText().toStdString();
            const auto value = NumberText::read (NumberText::trimmed (text)).value;

            if (std::isfinite (value))
                setStateValue (result.state, key, value);
        }
        else if (element.hasTagName ("string"))
        {
            const auto text = element.getAllSubText();

            if (text.isEmpty())
                return;

            if (std::find (extraStateKeys.begin(), extraStateKeys.end(), key) != extraStateKeys.end())
                result.extraItems[key] = text;

            const auto* parameter = findParameter (parameters, key);

            if (parameter == nullptr)
                return;

            if (parameter->destinationGroup != nullptr)
            {
                const auto& destinations = parameter->destinationGroup->destinations;
                const auto match = std::find_if (destinations.begin(), destinations.end(),
                                                 [&text] (const auto& destination)
                                                 { return text == juce::String (destination.name); });

                if (match != destinations.end())
                    setStateValue (result.state, key, static_cast<double> (match - destinations.begin()));
            }
            else if (parameter->hasFlag (ParameterFlags::PresetAsText))
            {
                setStateValue (result.state, key, std::trunc (parameter->stringToIntValue (text.toRawUTF8())));
            }
        } });

    return result;
}

std::unique_ptr<juce::XmlElement> PresetParser::presetFromValueTree (juce::ValueTree state, ParameterList* parameters, const std::vector<juce::String>& categories)
{
    auto plist = std::make_unique<juce::XmlElement> ("plist");
    plist->setAttribute ("version", "1.0");
    auto* dict = plist->createNewChildElement ("dict");

    if (! categories.empty())
    {
        dict->createNewChildElement ("key")->addTextElement (categoriesKey);
        auto* array = dict->createNewChildElement ("array");

        for (const auto& category : categories)
            array->createNewChildElement ("string")->addTextElement (TextRules::toLowerCase (category));
    }

    writeExtraPresetInformation (dict);

    for (const auto& child : state)
    {
        const auto key = child.getProperty (idProperty).toString();
        const auto value = static_cast<float> (child.getProperty (valueProperty));
        const auto* parameter = findParameter (parameters, key);
        const auto text = parameter != nullptr ? textOfValue (*parameter, value) : juce::String();

        dict->createNewChildElement ("key")->addTextElement (key);

        if (text.isNotEmpty())
            dict->createNewChildElement ("string")->addTextElement (text);
        else
            dict->createNewChildElement ("real")->addTextElement (formatValue (value));
    }

    return plist;
}

void PresetParser::writeExtraPresetInformation (juce::XmlElement*)
{
}

PackInfo PresetParser::packInfoFromPlist (juce::XmlDocument* document)
{
    PackInfo info;
    info.type = PackInfo::pack;
    bool hasDesktopDescription = false;

    forEachEntry (document, [&info, &hasDesktopDescription] (const juce::String& key, const juce::XmlElement& element)
                  {
        if (element.hasTagName ("key"))
        {
            if (key == "KelmorPack")
                info.isMakerPack = true;
        }
        else if (element.hasTagName ("string"))
        {
            const auto text = element.getAllSubText();

            if (key == "PackName")
            {
                info.packName = text;
            }
            else if (key == "PackDescription_desktop")
            {
                info.packDescription = text;
                hasDesktopDescription = true;
            }
            else if (key == "PackDescription" && ! hasDesktopDescription)
            {
                info.packDescription = text;
            }
            else if (key == "WebURL")
            {
                info.webUrl = juce::URL (text);
            }
            else if (key == "PackageURL")
            {
                info.packageUrl = juce::URL (text);
            }
        } });

    return info;
}

void PresetParser::getExtraStateInformation (juce::ValueTree*)
{
}

void PresetParser::setExtraStateInformation (juce::XmlElement*)
{
}

std::vector<juce::String> PresetParser::categoriesFromPreset (juce::XmlDocument* document)
{
    std::vector<juce::String> categories;
    bool found = false;

    // Only the first array under the key counts.
    forEachEntry (document, [&categories, &found] (const juce::String& key, const juce::XmlElement& element)
                  {
        if (found || ! element.hasTagName ("array") || key != categoriesKey)
            return;

        found = true;
        for (auto* item : element.getChildIterator())
            if (const auto text = item->getAllSubText(); text.isNotEmpty())
                categories.push_back (text); });

    return categories;
}

juce::String PresetParser::formatValue (float value)
{
    return NumberText::shortest (value);
}
