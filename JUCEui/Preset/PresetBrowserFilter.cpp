/*
 * Filters presets in list order by three tests: the folder's name must be one of the preset's
 * tags, one selected category must be among its categories, and the folded search text must appear
 * in its folded name.
 */
#include "JUCEui/Preset/PresetBrowserFilter.h"

#include "JUCEui/Preset/TextRules.h"

#include <algorithm>

std::vector<Preset*> PresetBrowserFilter::matching (const std::vector<std::unique_ptr<Preset>>& presets) const
{
    // With no folder selected, the tag "ALL" passes every preset, since each constructor puts it
    // in the tags.
    const auto folderTag = selectedDirectory != nullptr ? selectedDirectory->name : juce::String ("ALL");
    const auto search = TextRules::folded (searchText);
    const auto inSelectedCategory = [this] (const Preset& preset)
    {
        return selectedCategories.empty() || std::any_of (selectedCategories.begin(), selectedCategories.end(), [&preset] (const auto& category)
                                                          { return std::find (preset.categories.begin(), preset.categories.end(), category) != preset.categories.end(); });
    };

    std::vector<Preset*> result;

    for (const auto& preset : presets)
    {
        if (std::find (preset->tags.begin(), preset->tags.end(), folderTag) == preset->tags.end())
            continue;

        if (! inSelectedCategory (*preset))
            continue;

        // Both sides are folded by TextRules so the match follows its case rules; an empty search
        // skips the test.
        if (search.isNotEmpty() && ! TextRules::folded (preset->name).contains (search))
            continue;

        result.push_back (preset.get());
    }

    return result;
}
