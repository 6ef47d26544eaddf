#pragma once

#include <juce_core/juce_core.h>

/** Where preset content lives on disk.

    - resources folder: <shared data>/<maker>/<product name>, content installed for every user;
    - user folder: <documents>/<maker>/<product name>; its "Presets" subfolder holds the user
      presets, its "Packs" subfolder the downloaded packs, and preset files directly in it are the
      legacy user presets.

    The base folders come from StorageLocations, the names from ProductIdentity. Any thread. */
class ResourcesManager
{
public:
    /** The resources folder, or its `subfolder` when not empty; an empty File when it is not an
        existing folder (it is never created). */
    static juce::File getResourcesDirectory (juce::String subfolder);

    /** The user folder, or its `subfolder` when not empty, created when missing; an empty File when
        it cannot be created. */
    static juce::File getUserDirectory (juce::String subfolder);

    /** Whether `folder` exists as a folder or could be created. */
    static bool checkDirectory (juce::File folder);

private:
    /** <base>/<maker>/<product name>, or its `subfolder` when not empty. */
    static juce::File productFolderIn (const juce::File& base, const juce::String& subfolder);
};
