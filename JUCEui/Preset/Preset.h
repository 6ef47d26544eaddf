#pragma once

#include "JUCEui/Preset/PresetObject.h"

#include <memory>
#include <vector>

class PresetDirectory;
class PresetParser;

/** A preset: a name, where its values come from, the folder that lists it, its browsing tags and
    categories and whether the user marked it as a favourite.

    Every preset but the default one registers itself in its folder's list on construction and
    removes itself on destruction. Message thread only. */
class Preset : public PresetObject
{
public:
    /** Where a preset's values come from. */
    enum Type
    {
        userFile = 1,       ///< a preset file the user saved
        builtInDefault = 2, ///< every parameter at its default
        factoryArchive = 3, ///< an entry of the embedded factory archive, at `index`
        otherFile = 4       ///< any other preset file (factory or pack folder on disk)
    };

    /** A preset without a file (type builtInDefault). Tags: "ALL" then `extraTags`. */
    Preset (juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories);

    /** A preset read from `presetFile` (type otherFile). */
    Preset (juce::File presetFile, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories);

    /** Entry `archiveIndex` of the factory archive (type factoryArchive). */
    Preset (int archiveIndex, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories);

    /** Removes the preset from its folder's list. */
    ~Preset() override;

    /** The built-in default preset "DEFAULT", tagged "ALL"; it is not added to the folder's list. */
    static std::unique_ptr<Preset> makeDefault (PresetDirectory* folder);

    /** A user preset (type userFile) read from `presetFile`, tagged "ALL" and "USER". */
    static std::unique_ptr<Preset> MakeUserPreset (juce::File presetFile, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> presetCategories);

    /** Whether the user saved this preset. */
    bool isUser() const { return type == userFile; }

    /** Whether this is the built-in default preset. */
    bool isDefault() const { return type == builtInDefault; }

    /** Marks or unmarks the preset as a favourite: true appends the tag "FAVOURITES", false removes
        every such tag. */
    void setIsFavorite (bool isFavourite);

    /** Re-reads the categories from the preset file (archive entries keep theirs). */
    void checkCategories();

    /** The default preset first; the others by name in code-point order (upper case before lower). */
    bool operator<(const Preset& other) const;

    /** Sort predicate: whether `a` comes before `b`. */
    static bool comparePresets (Preset* a, Preset* b);

    /** Same name in a folder of the same name. */
    bool operator== (const Preset& other) const;

    Type type;
    /** The folder that lists this preset; not owned. */
    PresetDirectory* directory;
    bool favourite = false;
    /** "ALL", the tags given at construction, then "FAVOURITES" while a favourite. */
    std::vector<juce::String> tags;
    /** Category names read from the preset file. */
    std::vector<juce::String> categories;
    /** For an archive entry, its index in the factory archive; otherwise -1. */
    int index = -1;

private:
    bool isListedInFolder = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Preset)
};
