#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The plug-in's small per-user settings file, shared by every instance on the machine and
    independent of host projects. It holds the favourite presets.

    The file is "<settings folder>/<maker>/<product name>/<product name>.settings" (see
    StorageLocations and ProductIdentity), in JUCE's compressed binary properties format, read with
    the limits of SettingsFileReader. Every instance opens the same file, and every change is a
    read-modify-write under the lock of the folder that holds it (FolderLock), so instances in any
    process keep each other's changes. Another program holding the lock longer than a quarter
    second gets the change refused with the reason; the message thread never waits longer.

    What the user set up is kept: a file that exists but cannot be read (too large, not a regular
    file, damaged, from another program) is left alone and gives no favourites; a read-only file is
    never replaced; a file that is a symbolic link stays one, and its target is replaced atomically,
    keeping the target's permissions. Each change says why it could not be saved. Message thread
    only. */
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

    /** Re-reads the file, hands the stored favourites text to `change` and stores the text it
        returns, with the file locked throughout so that no other instance saves in between.
        Returns why the favourites could not be saved, as a sentence for the user; empty when they
        were saved or nothing changed. Read-only access saves nothing and reports nothing. */
    juce::String updateFavourites (const std::function<juce::String (const juce::String& stored)>& change);

    /** Replaces the favourites text (see updateFavourites for the result). */
    juce::String saveFavoritePresets (const juce::String& favourites);

    /** Re-reads the file from disk, so favourites saved by another instance are seen, and returns
        the favourites text; empty when the file, or the key, is missing or cannot be read. */
    juce::String retrieveFavoritePresets();

    /** The settings file (may be a symbolic link). */
    juce::File getFile() const { return file; }

private:
    static juce::PropertiesFile::Options makeOptions();

    /** Reads the file into the values; a missing file gives none. Returns why the file cannot be
        read, emptying the values, when it exists but cannot be read; empty otherwise. */
    juce::String reload();

    /** Locks the file, re-reads it, lets `change` set values and saves them if that changed any.
        Returns why they could not be saved; empty when saved or unchanged. */
    juce::String update (const std::function<void()>& change);

    /** Sets a value, noting whether that changed anything. */
    void setValue (const juce::String& key, const juce::String& value);

    /** Writes the values over `target` (the file or its link's target) through AtomicFileWriter,
        so a full disk never damages it; values that would take the file past the reader's limit
        are refused before anything is written. Returns why it failed; empty when written. */
    juce::String writeValues (const juce::File& target) const;

    juce::File file;
    Access access;
    juce::StringPairArray values{false};
    bool needsSaving = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppProperties)
};
