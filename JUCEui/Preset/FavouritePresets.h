#pragma once

#include "JUCEui/Preset/Preset.h"

#include <memory>
#include <vector>

/** The favourites as the settings file keeps them: a text of one "FOLDER/PRESET" line per
    favourite, folder and preset names as the lists hold them. A line marks the preset that
    PresetNameMatch finds for its name in its folder, so marks survive a change of letter case or
    normalisation in the lists (a preset listed as typed while another file had the same name).

    The text starts with the line `formatLine`. Below it, each name is written with "%XX" escapes
    (the UTF-8 bytes, in hexadecimal) for "%", "/", '"' and every control character, so that any
    name a preset file or folder can have, line breaks and quotes included, reads back exactly. A
    text without that first line is the older form, in which quotes kept a slash inside a name; it
    is still read. Every other line of both forms reads the same, so older versions of the plug-in
    still see the favourites whose names need no escape. */
namespace FavouritePresets
{
/** The first line of the escaped form; it holds no "/", so older readers skip it. */
inline constexpr const char* formatLine = "#favourites 2";

/** The favourites text of `presets`, in list order. */
juce::String toText (const std::vector<std::unique_ptr<Preset>>& presets);

/** Marks exactly the presets that a favourites text names as favourites. Lines that are not
    "FOLDER/PRESET", or find no preset, are skipped. */
void apply (const juce::String& text, const std::vector<std::unique_ptr<Preset>>& presets);

/** `text` (either form) rewritten in the escaped form with the lines that find `preset` among
    `presets` removed and, when `isFavourite`, its line appended; every other favourite is kept,
    also those naming presets this instance does not list. Lines that name no favourite are
    dropped. */
juce::String withMark (const juce::String& text, const Preset& preset, bool isFavourite, const std::vector<std::unique_ptr<Preset>>& presets);
} // namespace FavouritePresets
