/*
 * Answers a preset browser's requests from the processor's preset manager. Each filter change
 * (folder, categories, search text) is written into the manager's browser filter and followed by
 * refreshList, which pushes the filtered presets and the loaded preset back to the browser. Saves
 * and deletes go through the manager, and a failed save sends its error text to the alert overlay
 * instead of refreshing.
 */
#include "HeaderLikeDelegate.h"

HeaderLikeDelegate::HeaderLikeDelegate (PluginProcessor& pluginProcessor, PresetBrowser& presetBrowser)
    : manager (*pluginProcessor.getPresetManager())
    , processor (pluginProcessor)
    , browser (presetBrowser)
{
    browser.setDelegate (this);
    browser.setPresetExtension (manager.getPresetExtension());

    // The browser gets plain pointers to folders that the manager's smart pointers keep owning.
    std::vector<PresetDirectory*> directories;

    for (const auto& directory : manager.getDirectories())
        directories.push_back (directory.get());

    browser.setDirectories (directories);
    refreshList();
}

void HeaderLikeDelegate::refreshList()
{
    browser.setPresets (manager.filterPresets());
    browser.setSelectedPreset (manager.getLoadedPreset());
}

void HeaderLikeDelegate::onPresetDirectorySelected (PresetDirectory* directory)
{
    manager.browserFilter.selectedDirectory = directory;
    refreshList();
}

void HeaderLikeDelegate::onPresetSelected (Preset* preset)
{
    // The browser's selection moves only when the manager accepts the preset, and then to whatever
    // the manager reports as loaded.
    if (manager.setPreset (preset))
        browser.setSelectedPreset (manager.getLoadedPreset());
}

void HeaderLikeDelegate::onSavePreset()
{
    // A loaded user preset is overwritten in place; in any other case the save-as dialog opens
    // instead.
    if (manager.isUserPresetLoaded())
        report (manager.savePreset (manager.getLoadedPreset()));
    else
        browser.showSaveAsDialog();
}

void HeaderLikeDelegate::onSavePresetAs (juce::String name, std::vector<juce::String> categories)
{
    report (manager.savePresetAs (name, categories));
}

void HeaderLikeDelegate::report (const PresetSaveResult& result)
{
    // A successful save refreshes so the saved preset shows in the list; a failure leaves the list
    // untouched and shows the error.
    if (result)
        refreshList();
    else
        alert.setMessage (result.error);
}

void HeaderLikeDelegate::onDeletePreset()
{
    // Only a loaded user preset is deleted here, and the list refreshes only when the manager
    // reports success.
    if (manager.isUserPresetLoaded() && manager.deletePreset (manager.getLoadedPreset()))
        refreshList();
}

void HeaderLikeDelegate::onSelectedCategoriesChanged (std::vector<juce::String> categories)
{
    manager.browserFilter.selectedCategories = categories;
    refreshList();
}

void HeaderLikeDelegate::onSearchStringChanged (juce::String text)
{
    manager.browserFilter.searchText = text;
    refreshList();
}

void HeaderLikeDelegate::onPresetFav (Preset* preset)
{
    manager.storeFavourite (preset);
    refreshList();
}

void HeaderLikeDelegate::onPresetBrowserShown()
{
    // Favourites are read again from the processor before the list is rebuilt, so the list that
    // shows has the stored favourites.
    processor.retrieveFavoritePresets();
    refreshList();
}
