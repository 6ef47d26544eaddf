#pragma once

#include "JUCEui/Preset/Preset.h"

#include <memory>
#include <vector>

/** The favourites as the settings file keeps them: a text of one "FOLDER/PRESET" line per
    favourite, folder and preset names as the lists hold them (upper case). */
namespace FavouritePresets
{
/** The favourites text of `presets`, in list order. */
juce::String toText (const std::vector<std::unique_ptr<Preset>>& presets);

/** Marks exactly the presets that a favourites text names as favourites. Lines that are not
    "FOLDER/PRESET" are skipped; quotes keep a slash inside a name. */
void apply (const juce::String& text, const std::vector<std::unique_ptr<Preset>>& presets);

/** `text` with `preset`'s line removed and, when `isFavourite`, appended again; every other line
    is kept as it is, also lines naming presets this instance does not list. */
juce::String withMark (const juce::String& text, const Preset& preset, bool isFavourite);
} // namespace FavouritePresets
