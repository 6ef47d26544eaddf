#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Processors/ProductIdentity.h"
#include "JUCEui/Processors/SettingsFileLock.h"
#include "JUCEui/Processors/SettingsFileReader.h"
#include "JUCEui/Processors/StorageLocations.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Long enough for another instance to finish its own read-modify-write of a small file.
constexpr int lockTimeoutMs = 2000;

/** The file that a path names, through any symbolic links; the path itself when it is no link or
    the link leads nowhere. */
juce::File resolvedTarget (const juce::File& file)
{
    if (! file.isSymbolicLink())
        return file;

    const std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (file.getFullPathName().toRawUTF8(), nullptr), &std::free);
    return resolved != nullptr ? juce::File (juce::CharPointer_UTF8 (resolved.get())) : file;
}

/** Why `target` may not be replaced: a file without any write permission is read-only by the
    user's choice, which holds even for a process that could write it anyway (root). `mode` gets
    the permissions of an existing target and stays 0 for a missing one. */
juce::String whyNotReplaceable (const juce::File& target, mode_t& mode)
{
    struct stat status = {};

    if (::stat (target.getFullPathName().toRawUTF8(), &status) != 0)
        return {};

    mode = status.st_mode & 07777;

    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access (target.getFullPathName().toRawUTF8(), W_OK) != 0)
        return "is read-only";

    return {};
}
} // namespace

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

    if (access == Access::readOnly)
        reload();
    else
        update ([this]
                { setValue (productKey, getProductIdentity().productName); });
}

juce::String AppProperties::reload()
{
    juce::String error;
    needsSaving = false;

    if (const auto read = SettingsFileReader::read (file, error))
    {
        values = *read;
        return {};
    }

    values.clear();

    // Only a file that is not there at all may be written from scratch; a link that leads nowhere
    // is the user's and stays as it is.
    return ! file.exists() && ! file.isSymbolicLink() ? juce::String() : error;
}

juce::String AppProperties::update (const std::function<void()>& change)
{
    if (access == Access::readOnly)
        return {};

    const auto why = [this] (const juce::String& reason)
    { return "Favourites cannot be saved: the settings file " + file.getFullPathName() + " " + reason + "."; };

    if (! file.getParentDirectory().createDirectory())
        return why ("cannot be created (its folder cannot be made)");

    const auto target = resolvedTarget (file);
    const SettingsFileLock lock (target, lockTimeoutMs);

    if (! lock.isLocked())
        return why (lock.getError());

    if (const auto readError = reload(); readError.isNotEmpty())
        return why (readError);

    change();

    if (! needsSaving)
        return {};

    // A failed save is not retried; the next change saves every value again.
    needsSaving = false;
    const auto writeError = writeValues (target);
    return writeError.isEmpty() ? juce::String() : why (writeError);
}

juce::String AppProperties::writeValues (const juce::File& target) const
{
    mode_t mode = 0;

    if (auto reason = whyNotReplaceable (target, mode); reason.isNotEmpty())
        return reason;

    // JUCE's properties file does not notice a short write (a full disk) and would move a cut-off
    // file over the good one. So the values go to a temporary sibling first, which must read back
    // complete before it replaces the settings file.
    const juce::TemporaryFile temporary (target);

    {
        juce::PropertiesFile copy (temporary.getFile(), makeOptions());
        copy.getAllProperties().addArray (values); // save() writes whatever the set holds
        copy.save();
    }

    juce::String error;

    if (const auto written = SettingsFileReader::read (temporary.getFile(), error); ! written.has_value() || *written != values)
        return "could not be written in full (is the disk full?)";

    // The replacement keeps the permissions the user gave the file.
    if (mode != 0)
        ::chmod (temporary.getFile().getFullPathName().toRawUTF8(), mode);

    if (! temporary.overwriteTargetFileWithTemporary())
        return "could not be replaced";

    return {};
}

void AppProperties::setValue (const juce::String& key, const juce::String& value)
{
    if (values.containsKey (key) && values[key] == value)
        return;

    values.set (key, value);
    needsSaving = true;
}

juce::String AppProperties::updateFavourites (const std::function<juce::String (const juce::String& stored)>& change)
{
    return update ([this, &change]
                   { setValue (favouritesKey, change (values[favouritesKey])); });
}

juce::String AppProperties::saveFavoritePresets (const juce::String& favourites)
{
    return updateFavourites ([&favourites] (const juce::String&)
                             { return favourites; });
}

juce::String AppProperties::retrieveFavoritePresets()
{
    reload();
    return values[favouritesKey];
}
