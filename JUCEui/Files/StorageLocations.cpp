/*
 * Each folder getter checks the override root first; a default juce::File is the sign that there
 * is none.
 */
#include "JUCEui/Files/StorageLocations.h"

juce::File StorageLocations::getOverriddenRoot()
{
    const auto root = juce::SystemStats::getEnvironmentVariable (rootVariable, {});

    // An unset variable gives an empty string, which, like a relative path, is not absolute and
    // falls back to the default folders.
    return juce::File::isAbsolutePath (root) ? juce::File (root) : juce::File();
}

juce::File StorageLocations::getDocumentsFolder()
{
    const auto root = getOverriddenRoot();

    return root != juce::File() ? root.getChildFile ("Documents")
                                : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File StorageLocations::getSharedDataFolder()
{
    const auto root = getOverriddenRoot();

    // Without an override the shared folder is a fixed path, not a JUCE special location.
    return root != juce::File() ? root.getChildFile ("Shared") : juce::File ("/usr/share");
}

juce::File StorageLocations::getSettingsFolder()
{
    const auto root = getOverriddenRoot();

    return root != juce::File() ? root.getChildFile ("Settings")
                                : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
