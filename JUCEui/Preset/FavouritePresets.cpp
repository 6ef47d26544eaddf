#include "JUCEui/Preset/FavouritePresets.h"

#include "JUCEui/Preset/PresetDirectory.h"

#include <algorithm>

namespace FavouritePresets
{
juce::String toText (const std::vector<std::unique_ptr<Preset>>& presets)
{
    juce::String text;

    for (const auto& preset : presets)
        if (preset->favourite)
            text << preset->directory->name << "/" << preset->name << "\n";

    return text;
}

void apply (const juce::String& text, const std::vector<std::unique_ptr<Preset>>& presets)
{
    struct Favourite
    {
        juce::String folderName;
        juce::String presetName;
    };

    std::vector<Favourite> favourites;
    juce::StringArray lines;
    lines.addTokens (text, "\n", "\"");

    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() == 2)
            favourites.push_back ({parts[0], parts[1]});
    }

    for (const auto& preset : presets)
    {
        const auto isFavourite = std::any_of (favourites.begin(), favourites.end(), [&preset] (const auto& favourite)
                                              { return favourite.presetName == preset->name && favourite.folderName == preset->directory->name; });
        // Unmarked first, so that the tag is never added twice.
        preset->setIsFavorite (false);
        if (isFavourite)
            preset->setIsFavorite (true);
    }
}
} // namespace FavouritePresets
