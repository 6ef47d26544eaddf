#pragma once

#include <juce_core/juce_core.h>

class Preset;
class PresetManager;

/** What `--preset` names: a preset file, or a preset the program lists (--list-presets).

    - A text with a '/' is a file.
    - "factory:NAME", "user:NAME" and "pack:NAME" choose the listed preset NAME of that source:
      the default and the factory presets, the user's presets, the presets of installed or
      downloaded packs.
    - Any other text is a listed preset's name, in any letter case or normalisation, by the rule
      the plug-in follows (PresetNameMatch): the exact spelling chooses among presets that share
      a name. When presets of two sources share it, nothing is chosen: the error names the
      prefixes that choose one.
    - A text ending in ".eq3prs" that no listed preset has as its name is a file in the current
      folder; when such a file exists and a preset has that name too, nothing is chosen ("./NAME"
      is the file). */
class PresetChoice
{
public:
    /** The preset `text` names among `manager`'s presets. Throws RenderError (bad input) when it
        names none or more than one. */
    static PresetChoice find (const PresetManager& manager, const juce::String& text);

    /** The source of a listed preset: "factory", "user" or "pack". */
    static juce::String sourceOf (const Preset& preset);

    /** The file named on the command line; empty for a listed preset. */
    juce::File file;

    /** The listed preset; nullptr for a file. */
    Preset* listed = nullptr;
};
