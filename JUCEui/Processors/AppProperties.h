#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** The plug-in's small per-user settings file, shared by every instance on the machine and
    independent of host projects. It holds the favourite presets.

    The file is "<settings folder>/KELMOR/KELMOR Wavolo EQ/KELMOR Wavolo EQ.settings" (see
    StorageLocations), in JUCE's compressed binary properties format. Every instance opens the same
    file; the last one to save wins. Message thread only. */
class AppProperties
{
public:
    /** Name of the key that holds the favourites text. */
    static constexpr const char* favouritesKey = "favouritePresets";

    /** Name of the key that identifies the product that wrote the file. */
    static constexpr const char* productKey = "product";

    /** Opens the settings file (reading it if it exists), records the product name in it and
        saves it if that changed anything, so the file exists after construction. */
    AppProperties();

    /** Stores the favourites text and saves the file if it changed. A failed save (a full disk)
        is not reported and leaves the file as it was. */
    void saveFavoritePresets (juce::String favourites);

    /** Re-reads the file from disk, so favourites saved by another instance are seen, and returns
        the favourites text; empty when the file or the key is missing. */
    juce::String retrieveFavoritePresets();

    /** The settings file. */
    juce::File getFile() const { return properties->getFile(); }

private:
    static juce::PropertiesFile::Options makeOptions();

    /** Saves the values if they changed, through a temporary file that must read back complete
        before it replaces the settings file, so a full disk never damages it. */
    void saveIfNeeded();

    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppProperties)
};
