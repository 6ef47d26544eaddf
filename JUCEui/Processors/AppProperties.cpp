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
    saveIfNeeded();
}

void AppProperties::saveFavoritePresets (juce::String favourites)
{
    properties->setValue (favouritesKey, favourites);
    saveIfNeeded();
}

void AppProperties::saveIfNeeded()
{
    if (! properties->needsToBeSaved())
        return;

    // JUCE's properties file does not notice a short write (a full disk) and would move a cut-off
    // file over the good one. So the values go to a temporary sibling first, which must read back
    // complete before it replaces the settings file.
    auto options = makeOptions();
    options.millisecondsBeforeSaving = -1;
    const juce::TemporaryFile temporary (properties->getFile());

    {
        juce::PropertiesFile copy (temporary.getFile(), options);
        copy.addAllPropertiesFrom (*properties);
        copy.save();
    }

    if (juce::PropertiesFile (temporary.getFile(), options).getAllProperties() == properties->getAllProperties())
        temporary.overwriteTargetFileWithTemporary();

    // A failed save is dropped here rather than retried by JUCE's own saving, which could damage
    // the file; the next change saves every value again.
    properties->setNeedsToBeSaved (false);
}

juce::String AppProperties::retrieveFavoritePresets()
{
    properties->reload();
    return properties->getValue (favouritesKey);
}
