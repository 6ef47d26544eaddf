#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Processors/ProductIdentity.h"
#include "JUCEui/Processors/SettingsFileReader.h"
#include "JUCEui/Processors/StorageLocations.h"

juce::PropertiesFile::Options AppProperties::makeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = getProductIdentity().productName;
    options.folderName = getProductIdentity().getFolderPath();
    options.filenameSuffix = ".settings";
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = -1;
    options.processLock = nullptr;
    return options;
}

AppProperties::AppProperties (Access fileAccess)
    : access (fileAccess)
{
    const auto options = makeOptions();
    file = StorageLocations::getSettingsFolder()
               .getChildFile (options.folderName)
               .getChildFile (options.applicationName + options.filenameSuffix);

    reload();
    setValue (productKey, getProductIdentity().productName);
    saveIfNeeded();
}

bool AppProperties::reload()
{
    juce::String error;

    if (const auto read = SettingsFileReader::read (file, error))
    {
        values = *read;
        fileIsReadable = true;
        needsSaving = false;
        return true;
    }

    // Only a file that is not there at all may be written from scratch.
    values.clear();
    fileIsReadable = ! file.exists() && ! file.isSymbolicLink();
    needsSaving = true;
    return fileIsReadable;
}

void AppProperties::setValue (const juce::String& key, const juce::String& value)
{
    if (values.containsKey (key) && values[key] == value)
        return;

    values.set (key, value);
    needsSaving = true;
}

void AppProperties::saveFavoritePresets (juce::String favourites)
{
    setValue (favouritesKey, favourites);
    saveIfNeeded();
}

void AppProperties::saveIfNeeded()
{
    if (! needsSaving || ! fileIsReadable || access == Access::readOnly)
        return;

    // JUCE's properties file does not notice a short write (a full disk) and would move a cut-off
    // file over the good one. So the values go to a temporary sibling first, which must read back
    // complete before it replaces the settings file.
    const juce::TemporaryFile temporary (file);

    {
        juce::PropertiesFile copy (temporary.getFile(), makeOptions());
        copy.getAllProperties().addArray (values); // save() writes whatever the set holds
        copy.save();
    }

    juce::String error;

    if (const auto written = SettingsFileReader::read (temporary.getFile(), error); written.has_value() && *written == values)
        temporary.overwriteTargetFileWithTemporary();

    // A failed save is not retried; the next change saves every value again.
    needsSaving = false;
}

juce::String AppProperties::retrieveFavoritePresets()
{
    reload();
    return values[favouritesKey];
}
