#pragma once

#include <juce_core/juce_core.h>

/** The one rule for finding the preset a name means, for every name the plug-in is given: typed
    for SAVE AS, stored in a host state or in the favourites, asked for by wavolo-render --preset.
    Names that are the same name by TextRules::sameName (equal after normalisation and case
    folding) may still be several presets, as a folder may hold several such files; the name then
    means the one it spells exactly and otherwise none. Any thread. */
namespace PresetNameMatch
{
/** Which of `listedNames` (names as the preset lists hold them) `name` means: the first that
    equals it once both are normalised, otherwise the only one that is the same name; -1 when it
    means none, or several and spells none of them exactly. */
int pick (const juce::String& name, const juce::StringArray& listedNames);

/** `name` as older versions stored factory preset and folder names: they capitalised them under
    the process's locale, which under a Turkish locale turns "i" into "İ", so "RADİO" means
    "RADIO". Factory names hold no "İ" of their own. */
juce::String withFactoryCapitals (const juce::String& name);
} // namespace PresetNameMatch
