/*
 * Builds presets of each source type on one base constructor that registers the preset in its
 * folder's list. The file and archive constructors delegate to it and then overwrite the type.
 * makeDefault undoes the registration and clears the flag so that the destructor does not search
 * the list again.
 */
#include "JUCEui/Preset/Preset.h"

#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/XmlInput.h"

#include <algorithm>

namespace
{
const juce::String favouritesTag ("FAVOURITES");

std::vector<juce::String> allTagThen (std::vector<juce::String> extraTags)
{
    // "ALL" goes first, so a freshly made preset always has it as tags[0], whatever extra tags
    // were given.
    extraTags.insert (extraTags.begin(), "ALL");
    return extraTags;
}
} // namespace

Preset::Preset (juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories)
    : PresetObject (preset, std::move (presetName), {})
    , type (builtInDefault)
    , directory (folder)
    , tags (allTagThen (std::move (extraTags)))
    , categories (std::move (presetCategories))
{
    // The folder must not be null; it is stored raw, and the destructor reaches it again to unlist
    // the preset.
    directory->presets.push_back (this);
}

Preset::Preset (juce::File presetFile, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories)
    : Preset (std::move (presetName), folder, std::move (extraTags), std::move (presetCategories))
{
    // Set after delegating, because the delegated constructor always leaves builtInDefault.
    type = otherFile;
    file = std::move (presetFile);
}

Preset::Preset (int archiveIndex, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> extraTags, std::vector<juce::String> presetCategories)
    : Preset (std::move (presetName), folder, std::move (extraTags), std::move (presetCategories))
{
    type = factoryArchive;
    index = archiveIndex;
}

Preset::~Preset()
{
    // False only for the default preset, which makeDefault already took out of the list.
    if (isListedInFolder)
    {
        auto& listed = directory->presets;
        listed.erase (std::remove (listed.begin(), listed.end(), this), listed.end());
    }
}

std::unique_ptr<Preset> Preset::makeDefault (PresetDirectory* folder)
{
    auto defaultPreset = std::make_unique<Preset> ("DEFAULT", folder, std::vector<juce::String>(), std::vector<juce::String>());
    auto& listed = folder->presets;
    // Removes the pointer the base constructor just pushed; directory still names the folder.
    listed.erase (std::remove (listed.begin(), listed.end(), defaultPreset.get()), listed.end());
    defaultPreset->isListedInFolder = false;
    return defaultPreset;
}

std::unique_ptr<Preset> Preset::MakeUserPreset (juce::File presetFile, juce::String presetName, PresetDirectory* folder, std::vector<juce::String> presetCategories)
{
    auto userPreset = std::make_unique<Preset> (std::move (presetFile), std::move (presetName), folder, std::vector<juce::String>{"USER"}, std::move (presetCategories));
    // Overrides the otherFile type set by the file constructor; tags end up "ALL", "USER".
    userPreset->type = userFile;
    return userPreset;
}

void Preset::setIsFavorite (bool isFavourite)
{
    favourite = isFavourite;

    if (isFavourite)
        tags.push_back (favouritesTag);
    else
        tags.erase (std::remove (tags.begin(), tags.end(), favouritesTag), tags.end());
}

void Preset::checkCategories()
{
    // Archive entries have no file to read, so they keep the categories given at construction.
    if (type == factoryArchive)
        return;

    juce::XmlDocument document (XmlInput::fromFile (file));
    categories = PresetParser::categoriesFromPreset (&document);
}

bool Preset::operator<(const Preset& other) const
{
    // When exactly one side is the default preset, that side sorts first.
    if (isDefault() != other.isDefault())
        return isDefault();

    return name.compare (other.name) < 0;
}

bool Preset::comparePresets (Preset* a, Preset* b)
{
    return *a < *b;
}

bool Preset::operator== (const Preset& other) const
{
    return name == other.name && directory->name == other.directory->name;
}
