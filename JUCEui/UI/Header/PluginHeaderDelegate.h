#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

/** Receives the header's requests (the editor, which answers them with the preset manager and the
    processor). */
class PluginHeaderDelegate
{
public:
    virtual ~PluginHeaderDelegate() = default;

    virtual void onPresetDirectorySelected (PresetDirectory* directory) = 0;
    virtual void onPresetSelected (Preset* preset) = 0;
    /** Overwrite this existing user preset with the current state. */
    virtual void savePreset (Preset* preset) = 0;
    /** Store the current state as the user preset `name`; `replaceConfirmed`: the user agreed to
        replace the user preset of that name. */
    virtual void savePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed) = 0;
    virtual void deletePreset (Preset* preset) = 0;
    virtual void onSelectedCategoriesChanged (std::vector<juce::String> categories) = 0;
    virtual void onSearchStringChanged (juce::String text) = 0;
    /** The preset's favourite mark was toggled; persist the favourites. */
    virtual void onPresetFav (Preset* preset) = 0;
    virtual void onRandomize() = 0;
    virtual void onUndo() = 0;
    virtual void onRedo() = 0;
    virtual void onPresetBrowserOpened() = 0;
};
