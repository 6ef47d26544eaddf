#pragma once

#include <juce_core/juce_core.h>

/** What presets and preset folders have in common: a display name, a kind and, when they come from
    disk, a file. */
class PresetObject
{
public:
    /** Whether an object is a preset or a folder. */
    enum Kind
    {
        preset = 0,
        folder = 1
    };

    /** Creates an object of the given kind. */
    PresetObject (Kind objectKind, juce::String objectName, juce::File objectFile)
        : name (std::move (objectName))
        , kind (objectKind)
        , file (std::move (objectFile))
    {
    }

    virtual ~PresetObject() = default;

    /** Display name; presets and folders hold it in upper case. */
    juce::String name;
    Kind kind;
    /** The preset file or the folder; empty when the object does not live on disk. */
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE (PresetObject)
};
