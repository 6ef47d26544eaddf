#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

/** Receives the preset browser's requests (the header, which relays them to the editor). */
class PresetBrowserDelegate
{
public:
    virtual ~PresetBrowserDelegate() = default;

    virtual void onPresetDirectorySelected (PresetDirectory* directory) = 0;
    virtual void onPresetSelected (Preset* preset) = 0;
    /** Overwrite the loaded user preset with the current state. */
    virtual void onSavePreset() = 0;
    /** Store the current state as the user preset `name`; `replaceConfirmed`: the user agreed to
        replace the user preset of that name. */
    virtual void onSavePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed) = 0;
    /** Delete the loaded user preset. */
    virtual void onDeletePreset() = 0;
    virtual void onSelectedCategoriesChanged (std::vector<juce::String> categories) = 0;
    virtual void onSearchStringChanged (juce::String text) = 0;
    /** The preset's favourite mark was toggled. */
    virtual void onPresetFav (Preset* preset) = 0;

    /** The browser has just been shown: the favourites are to be read again from the settings
        file (another instance may have changed them) and the list refreshed. */
    virtual void onPresetBrowserShown() {}
};
