#pragma once

#include "JUCEui/Processors/PluginProcessor.h"
#include "JUCEui/UI/Overlays/AlertOverlay.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowser.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowserDelegate.h"

/** Stands in for the header and the editor behind it: answers the browser's requests with the
    processor's preset manager and hands the lists back, as the plug-in does. Save failures go to
    an alert overlay, as the header shows them. */
class HeaderLikeDelegate : public PresetBrowserDelegate
{
public:
    /** Connects to `browser` and gives it the manager's folders and presets. */
    HeaderLikeDelegate (PluginProcessor& processor, PresetBrowser& browser);

    void onPresetDirectorySelected (PresetDirectory* directory) override;
    void onPresetSelected (Preset* preset) override;
    void onSavePreset() override;
    void onSavePresetAs (juce::String name, std::vector<juce::String> categories) override;
    void onDeletePreset() override;
    void onSelectedCategoriesChanged (std::vector<juce::String> categories) override;
    void onSearchStringChanged (juce::String text) override;
    void onPresetFav (Preset* preset) override;
    void onPresetBrowserShown() override;

    /** Gives the browser the filtered list and selects the loaded preset. */
    void refreshList();

    PresetManager& manager;
    AlertOverlay alert;

private:
    void report (const PresetSaveResult& result);

    PluginProcessor& processor;
    PresetBrowser& browser;
};
