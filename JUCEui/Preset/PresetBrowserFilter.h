#pragma once

#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetDirectory.h"

#include <memory>
#include <vector>

/** What the preset browser shows: the presets of one folder (all when none is selected) that match
    at least one of the selected categories (when any) and contain the search text in their name
    (ignoring case, when not empty). Message thread. */
struct PresetBrowserFilter
{
    /** The presets of `presets`, in list order, that pass the filter. */
    std::vector<Preset*> matching (const std::vector<std::unique_ptr<Preset>>& presets) const;

    /** Category filter; empty for every category. */
    std::vector<juce::String> selectedCategories;

    /** Name filter; empty for every name. */
    juce::String searchText;

    /** Folder filter; null for all. */
    PresetDirectory* selectedDirectory = nullptr;
};
