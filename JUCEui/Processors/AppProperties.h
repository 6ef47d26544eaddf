#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The plug-in's small per-user settings file, shared by every instance on the machine and
    independent of host projects. It holds the favourite presets.

    The file is "<settings folder>/<maker>/<product name>/<product name>.settings" (see
    StorageLocations and ProductIdentity), in JUCE's compressed binary properties format, read with the limits of
    SettingsFileReader. Every instance opens the same file; the last one to save wins. A file that
    exists but cannot be read (too large, not a regular file, damaged, from another program) is
    left alone: it gives no favourites and is never replaced while it stays unreadable, so that a
    passing fault does not cost the user the favourites it holds. Message thread only. */
class AppProperties
{
public:
    /** Whether this program may write the settings file. */
    enum class Access
    {
        readWrite,
        readOnly ///< reads the favourites and never writes (command-line tools)
    };

    /** Name of the key that holds the favourites text. */
    static constexpr const char* favouritesKey = "favouritePresets";

    /** Name of the key that identifies the product that wrote the file. */
    static constexpr const char* productKey = "product";

    /** Reads the settings file if it exists and, with write access, records the product name in it
        and saves it if that changed anything, so a readable file exists after construction. */
    explicit AppProperties (Access access = Access::readWrite);

    /** Stores the favourites text and saves the file if it changed. A failed save (a full disk)
        is not reported and leaves the file as it was. */
    void saveFavoritePresets (juce::String favourites);

    /** Re-reads the file from disk, so favourites saved by another instance are seen, and returns
        the favourites text; empty when the file, or the key, is missing or cannot be read. */
    juce::String retrieveFavoritePresets();

    /** The settings file. */
    juce::File getFile() const { return file; }

private:
    static juce::PropertiesFile::Options makeOptions();

    /** Reads the file into the values; a missing file gives none. Returns false, emptying the
        values, when the file exists but cannot be read. */
    bool reload();

    /** Sets a value, noting whether that changed anything. */
    void setValue (const juce::String& key, const juce::String& value);

    /** Saves the values if they changed and the file may be written, through a temporary file
        that must read back complete before it replaces the settings file, so a full disk never
        damages it. */
    void saveIfNeeded();

    juce::File file;
    Access access;
    juce::StringPairArray values{false};
    bool fileIsReadable = true;
    bool needsSaving = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppProperties)
};
