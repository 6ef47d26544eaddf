#pragma once

#include <juce_core/juce_core.h>

/** The three base folders in which the product keeps files on this machine.

    - documents: the user's documents folder (user presets and downloaded packs live below it);
    - shared data: the system-wide data folder ("/usr/share"), for content installed for every user;
    - settings: the per-user configuration folder ("~/.config"), for the settings file.

    When the environment variable WAVOLO_DATA_ROOT holds an absolute path, the three folders are
    "Documents", "Shared" and "Settings" below it instead. Tests use this so that they never touch
    the real home folder, and it lets a portable installation keep everything in one place. */
class StorageLocations
{
public:
    /** Name of the environment variable that relocates all three folders. */
    static constexpr const char* rootVariable = "WAVOLO_DATA_ROOT";

    /** The user's documents folder. Any thread. */
    static juce::File getDocumentsFolder();

    /** The system-wide data folder shared by all users. Any thread. */
    static juce::File getSharedDataFolder();

    /** The per-user configuration folder. Any thread. */
    static juce::File getSettingsFolder();

private:
    static juce::File getOverriddenRoot();
};
