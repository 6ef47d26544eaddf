#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Processors/StorageLocations.h"

namespace
{
const juce::String productName ("KELMOR Wavolo EQ");
}

juce::PropertiesFile::Options AppProperties::makeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.folderName = "KELMOR/" + productName;
    options.filenameSuffix = ".settings";
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.processLock = nullptr;
    return options;
}

AppProperties::AppProperties()
{
    const auto options = makeOptions();
    const auto file = StorageLocations::getSettingsFolder()
                          .getChildFile (options.folderName)
                          .getChildFile (options.applicationName + options.filenameSuffix);

    properties = std::make_unique<juce::PropertiesFile> (file, options);
    properties->setValue (productKey, productName);
    properties->saveIfNeeded();
}

void AppProperties::saveFavoritePresets (juce::String favourites)
{
    properties->setValue (favouritesKey, favourites);
    properties->saveIfNeeded();
}

juce::String AppProperties::retrieveFavoritePresets()
{
    properties->reload();
    return properties->getValue (favouritesKey);
}
