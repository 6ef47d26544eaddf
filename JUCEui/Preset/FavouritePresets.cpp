#include "JUCEui/Preset/FavouritePresets.h"

#include "JUCEui/Preset/PresetDirectory.h"

#include <algorithm>
#include <optional>

namespace FavouritePresets
{
namespace
{
    struct Favourite
    {
        juce::String folderName;
        juce::String presetName;

        bool names (const Preset& preset) const { return presetName == preset.name && folderName == preset.directory->name; }
    };

    /** A line's folder and preset, or nothing for a line that is not "FOLDER/PRESET". */
    std::optional<Favourite> parseLine (const juce::String& line)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() != 2)
            return std::nullopt;

        return Favourite{parts[0], parts[1]};
    }

    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addTokens (text, "\n", "\"");
        lines.removeEmptyStrings();
        return lines;
    }

    juce::String lineFor (const Preset& preset)
    {
        return preset.directory->name + "/" + preset.name + "\n";
    }
} // namespace

juce::String toText (const std::vector<std::unique_ptr<Preset>>& presets)
{
    juce::String text;

    for (const auto& preset : presets)
        if (preset->favourite)
            text << lineFor (*preset);

    return text;
}

void apply (const juce::String& text, const std::vector<std::unique_ptr<Preset>>& presets)
{
    std::vector<Favourite> favourites;

    for (const auto& line : linesOf (text))
        if (const auto favourite = parseLine (line))
            favourites.push_back (*favourite);

    for (const auto& preset : presets)
    {
        const auto isFavourite = std::any_of (favourites.begin(), favourites.end(), [&preset] (const auto& favourite)
                                              { return favourite.names (*preset); });
        // Unmarked first, so that the tag is never added twice.
        preset->setIsFavorite (false);
        if (isFavourite)
            preset->setIsFavorite (true);
    }
}

juce::String withMark (const juce::String& text, const Preset& preset, bool isFavourite)
{
    juce::String result;

    for (const auto& line : linesOf (text))
        if (const auto favourite = parseLine (line); ! (favourite && favourite->names (preset)))
            result << line << "\n";

    if (isFavourite)
        result << lineFor (preset);

    return result;
}
} // namespace FavouritePresets
