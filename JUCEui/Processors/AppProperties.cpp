#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Files/AtomicFileWriter.h"
#include "JUCEui/Files/FolderLock.h"
#include "JUCEui/Files/LeftoverFiles.h"
#include "JUCEui/Files/ProductIdentity.h"
#include "JUCEui/Files/StorageLocations.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Processors/SettingsFileReader.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Long enough for another instance to finish its read-modify-write (a read, a write and a flush
// to the disk of a small file), short enough not to be felt: a program that keeps the lock longer
// gets the change refused with the reason, never a frozen editor.
constexpr int lockTimeoutMs = 250;

// JUCE's PropertiesFile marks its compressed binary files with this.
constexpr int compressedMagicNumber = static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));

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

/** The settings file's bytes in JUCE's compressed binary properties format (what PropertiesFile
    writes and SettingsFileReader reads); nothing when the values unpack to more than the reader
    takes. */
std::optional<juce::MemoryBlock> encodeValues (const juce::StringPairArray& values)
{
    juce::MemoryBlock body;
    {
        juce::MemoryOutputStream out (body, false);
        out.writeInt (values.size());

        for (int i = 0; i < values.size(); ++i)
        {
            out.writeString (values.getAllKeys()[i]);
            out.writeString (values.getAllValues()[i]);
        }
    }

    if (static_cast<juce::int64> (body.getSize()) > InputLimits::settingsFileBytes)
        return std::nullopt;

    juce::MemoryBlock packed;
    {
        juce::MemoryOutputStream out (packed, false);
        out.writeInt (compressedMagicNumber);
        juce::GZIPCompressorOutputStream zipped (out, 9);
        zipped.write (body.getData(), body.getSize());
    }

    if (static_cast<juce::int64> (packed.getSize()) > InputLimits::settingsFileBytes)
        return std::nullopt;

    return packed;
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
    {
        reload();
        return;
    }

    // Temporary files of a write that was killed midway: this program's, and JUCE's from versions
    // that wrote through its PropertiesFile.
    const auto target = resolvedTarget (file);
    LeftoverFiles::clear (target.getParentDirectory(), [&target] (const juce::String& fileName)
                          { return AtomicFileWriter::isTemporaryName (fileName) || LeftoverFiles::isJuceTemporaryName (fileName, target); });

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

    // The lock is the folder's that holds the values (a link's target's), so every instance that
    // writes the same file takes the same lock, and nothing is created beside the target.
    const auto target = resolvedTarget (file);
    const FolderLock lock (target.getParentDirectory(), lockTimeoutMs);

    if (lock.isHeldElsewhere())
        return why ("is locked by another program; this change was not saved, try again");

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

    const auto bytes = encodeValues (values);

    if (! bytes.has_value())
        return "would grow past its limit of " + juce::File::descriptionOfSizeInBytes (InputLimits::settingsFileBytes) + " (too many favourites); this change was not saved";

    // The replacement keeps the permissions the user gave the file. The folder's lock is held.
    const auto written = AtomicFileWriter::write (*bytes, target, AtomicFileWriter::Policy::replace, std::nullopt,
                                                  mode != 0 ? std::optional<int> (static_cast<int> (mode)) : std::nullopt);

    if (! written.wasWritten())
        return "could not be written (" + written.error + ")";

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
