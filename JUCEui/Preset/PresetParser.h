#pragma once

#include "JUCEui/Preset/PackInfo.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <memory>
#include <vector>

class ParameterList;

/** Reads and writes preset files and reads pack descriptions.

    A preset file is an XML property list: a "plist" root (version "1.0") holding one "dict" of
    "key" / value pairs. Parameter values are "real" elements in the parameter's own units
    ("integer" is accepted when reading); a destination selector is written as the "string" name of
    its destination, and a parameter flagged PresetAsText as its display text. The optional key
    "Categories" holds an "array" of "string" category names.

    The parser keeps no state while reading or writing, so one parser may be used from several
    threads. */
class PresetParser
{
public:
    /** The result of reading a preset: the parameter-tree state and extra string items. */
    struct PresetData
    {
        juce::ValueTree state;
        std::map<juce::String, juce::String> extraItems;
    };

    PresetParser() = default;
    virtual ~PresetParser() = default;

    /** Reads a preset document on top of a deep copy of `defaultState`, so a parameter the file
        does not mention keeps its default. A document that does not parse gives the defaults.
        Values that are not finite numbers, and destination names not in the group, are skipped.
        Numbers read the same in every locale, with a point or, as earlier versions wrote them
        under decimal-comma locales, a decimal comma. */
    virtual PresetData valueTreeFromPreset (juce::ValueTree defaultState, juce::XmlDocument* document, ParameterList* parameters);

    /** Writes the parameter-tree state (a "Parameters" tree of "PARAM" children with "id" and
        "value") as a preset, with `categories` in lower case (no "Categories" key when empty). */
    virtual std::unique_ptr<juce::XmlElement> presetFromValueTree (juce::ValueTree state, ParameterList* parameters, const std::vector<juce::String>& categories);

    /** Hook for extra items in a written preset's dictionary; writes nothing here. */
    virtual void writeExtraPresetInformation (juce::XmlElement* dict);

    /** Reads a pack description ("packInfo.plist"); an unreadable one gives an empty description. */
    virtual PackInfo packInfoFromPlist (juce::XmlDocument* document);

    /** Hook for extra items in the processor's saved state; adds nothing here. */
    virtual void getExtraStateInformation (juce::ValueTree* state);

    /** Hook for extra items read from the processor's saved state; reads nothing here. */
    virtual void setExtraStateInformation (juce::XmlElement* state);

    /** The categories of a preset document, in file order, without empty names. Any thread. */
    static std::vector<juce::String> categoriesFromPreset (juce::XmlDocument* document);

    /** A value as written to a preset, in any locale: the shortest text that reads back as the
        same 32-bit float, with a point, in the style of printf's %g: -24, 0, 1176.4565, 1e+06. */
    static juce::String formatValue (float value);

    /** Keys whose string values reading copies into PresetData::extraItems (none in this product). */
    std::vector<juce::String> extraStateKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetParser)
};
