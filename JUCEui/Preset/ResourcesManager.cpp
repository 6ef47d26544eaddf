#include "JUCEui/Preset/ResourcesManager.h"

#include "JUCEui/Files/ProductIdentity.h"
#include "JUCEui/Files/StorageLocations.h"

juce::File ResourcesManager::productFolderIn (const juce::File& base, const juce::String& subfolder)
{
    const auto folder = base.getChildFile (getProductIdentity().getFolderPath());
    return subfolder.isNotEmpty() ? folder.getChildFile (subfolder) : folder;
}

juce::File ResourcesManager::getResourcesDirectory (juce::String subfolder)
{
    // The folder for every user belongs to whoever installs content there (a package, an
    // administrator): the plug-in reads it and never makes it, even when run with the rights to.
    const auto folder = productFolderIn (StorageLocations::getSharedDataFolder(), subfolder);
    return folder.isDirectory() ? folder : juce::File();
}

juce::File ResourcesManager::getUserDirectory (juce::String subfolder)
{
    const auto folder = productFolderIn (StorageLocations::getDocumentsFolder(), subfolder);
    return checkDirectory (folder) ? folder : juce::File();
}

bool ResourcesManager::checkDirectory (juce::File folder)
{
    return folder.isDirectory() || folder.createDirectory().wasOk();
}
