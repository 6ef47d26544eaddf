#include "JUCEui/Preset/ResourcesManager.h"

#include "JUCEui/Processors/ProductIdentity.h"
#include "JUCEui/Processors/StorageLocations.h"

juce::File ResourcesManager::productFolderIn (const juce::File& base, const juce::String& subfolder)
{
    auto folder = base.getChildFile (getProductIdentity().getFolderPath());

    if (subfolder.isNotEmpty())
        folder = folder.getChildFile (subfolder);

    return checkDirectory (folder) ? folder : juce::File();
}

juce::File ResourcesManager::getResourcesDirectory (juce::String subfolder)
{
    return productFolderIn (StorageLocations::getSharedDataFolder(), subfolder);
}

juce::File ResourcesManager::getUserDirectory (juce::String subfolder)
{
    return productFolderIn (StorageLocations::getDocumentsFolder(), subfolder);
}

bool ResourcesManager::checkDirectory (juce::File folder)
{
    return folder.isDirectory() || folder.createDirectory().wasOk();
}
