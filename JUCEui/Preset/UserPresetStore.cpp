#include "JUCEui/Preset/UserPresetStore.h"

#include "JUCEui/Files/FolderLock.h"
#include "JUCEui/Files/LeftoverFiles.h"
#include "JUCEui/Preset/PresetFileWriter.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextCase.h"

#include <algorithm>

namespace
{
// Another instance holds the folder's lock only for a check and a rename.
constexpr int folderLockTimeoutMs = 500;
} // namespace

UserPresetStore::UserPresetStore (juce::String presetExtension)
    : extension (std::move (presetExtension))
{
}

juce::File UserPresetStore::presetsFolder() const
{
    return ResourcesManager::getUserDirectory ("Presets");
}

juce::File UserPresetStore::legacyFolder() const
{
    return ResourcesManager::getUserDirectory ({});
}

juce::Array<juce::File> UserPresetStore::presetFilesIn (const juce::File& folder) const
{
    if (folder == juce::File())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
    files.sort();
    return files;
}

std::vector<UserPresetStore::Entry> UserPresetStore::scan()
{
    std::vector<Entry> entries;
    juce::StringArray upperCaseNames;
    const auto files = presetFilesIn (presetsFolder());

    for (const auto& file : files)
        upperCaseNames.add (TextCase::toUpperCase (file.getFileNameWithoutExtension()));

    for (int i = 0; i < files.size(); ++i)
    {
        const auto sharesItsName = std::count (upperCaseNames.begin(), upperCaseNames.end(), upperCaseNames[i]) > 1;
        entries.push_back ({files[i], sharesItsName ? files[i].getFileNameWithoutExtension() : upperCaseNames[i]});
    }

    for (const auto& file : presetFilesIn (legacyFolder()))
        if (const auto name = TextCase::toUpperCase (file.getFileNameWithoutExtension()); ! upperCaseNames.contains (name))
            entries.push_back ({file, name});

    shownFiles.clear();

    for (const auto& entry : entries)
        remember (entry.file);

    return entries;
}

void UserPresetStore::remember (const juce::File& file)
{
    if (const auto identity = FileIdentity::of (file))
        shownFiles[file] = *identity;
    else
        shownFiles.erase (file);
}

void UserPresetStore::clearLeftovers() const
{
    const auto isLeftover = [this] (const juce::String& fileName)
    { return AtomicFileWriter::isTemporaryName (fileName) || LeftoverFiles::isOlderPresetTemporaryName (fileName, extension); };

    LeftoverFiles::clear (presetsFolder(), isLeftover);
    LeftoverFiles::clear (legacyFolder(), isLeftover);
}

juce::File UserPresetStore::fileFor (const juce::String& name) const
{
    if (! PresetNameRules::isValidName (name, extension))
        return {};

    const auto folder = presetsFolder();

    if (folder == juce::File())
        return {};

    const auto file = folder.getChildFile (PresetNameRules::cleaned (name) + "." + extension);

    // The name rules keep the file in the folder; this guards the rules.
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::File UserPresetStore::createFile (const juce::String& name) const
{
    auto file = fileFor (name);

    if (file == juce::File())
        return {};

    if (! file.existsAsFile() && ! file.create().wasOk())
        return {};

    for (const auto& legacy : filesNamedLike (legacyFolder(), file.getFileName(), {}))
        legacy.deleteFile();

    return file;
}

juce::File UserPresetStore::fileReplacedBy (const juce::String& name) const
{
    auto file = fileFor (name);

    if (file == juce::File() || file.existsAsFile())
        return file;

    // The lists showed one preset of this name, the file of another case: the saved one takes its
    // place. Where several cases are listed, each is a preset of its own and stays.
    if (const auto otherCases = filesNamedLike (file.getParentDirectory(), file.getFileName(), file); otherCases.size() == 1)
        return otherCases.getFirst();

    return filesNamedLike (legacyFolder(), file.getFileName(), {}).getFirst();
}

UserPresetStore::WriteResult UserPresetStore::write (const juce::String& name, const juce::XmlElement& preset, bool replaceConfirmed)
{
    using Policy = AtomicFileWriter::Policy;
    using Kind = AtomicFileWriter::Outcome::Kind;

    const auto file = fileFor (name);

    if (file == juce::File())
        return {WriteResult::Kind::failed, {}, "the name cannot be used or the folder cannot be made"};

    const auto replaced = fileReplacedBy (name);
    const auto replacedNow = FileIdentity::of (replaced);
    const auto shown = shownFiles.find (replaced);
    const auto confirmed = replaceConfirmed && shown != shownFiles.end() ? std::optional<FileIdentity> (shown->second) : std::nullopt;

    const auto askFor = [this] (const juce::File& existing)
    {
        remember (existing);
        return WriteResult{WriteResult::Kind::needsConfirmation, existing, {}};
    };

    if (replacedNow.has_value() && replacedNow != confirmed)
        return askFor (replaced);

    // The check above is a listing; the write itself refuses a file that appeared or changed since.
    const auto outcome = PresetFileWriter::write (preset, file, replaced == file ? Policy::replaceIfUnchanged : Policy::createOnly, confirmed);

    if (outcome.kind == Kind::targetExists)
        return askFor (file);

    if (outcome.kind == Kind::failed)
        return {WriteResult::Kind::failed, file, outcome.error};

    if (replaced != file && replacedNow.has_value() && FileIdentity::of (replaced) == replacedNow)
        replaced.deleteFile();

    for (const auto& legacy : filesNamedLike (legacyFolder(), file.getFileName(), {}))
        legacy.deleteFile();

    return {WriteResult::Kind::written, file, {}};
}

UserPresetStore::WriteResult UserPresetStore::rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const
{
    const auto folder = presetsFolder();
    const auto isLegacy = presetFile.getParentDirectory() == legacyFolder();

    if (folder == juce::File() || (presetFile.getParentDirectory() != folder && ! isLegacy))
        return {WriteResult::Kind::failed, presetFile, "it is no user preset file"};

    auto target = folder.getChildFile (presetFile.getFileName());

    // Held so that another instance's check-then-replace of this file never straddles the rename.
    const FolderLock lock (folder, folderLockTimeoutMs);

    if (! lock.isLocked())
        return {WriteResult::Kind::failed, target, "the folder " + lock.getError()};

    if (const auto outcome = PresetFileWriter::write (preset, target, AtomicFileWriter::Policy::replace); ! outcome.wasWritten())
        return {WriteResult::Kind::failed, target, outcome.error};

    if (isLegacy)
        presetFile.deleteFile();

    return {WriteResult::Kind::written, target, {}};
}

bool UserPresetStore::remove (const juce::String& presetName, const juce::File& presetFile) const
{
    const auto folder = presetsFolder();

    if (folder == juce::File())
        return false;

    const auto fileName = presetName + "." + extension;
    juce::File target;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().equalsIgnoreCase (fileName) && (target == juce::File() || file == presetFile))
            target = file;

    if (target == juce::File() || ! target.deleteFile())
        return false;

    for (const auto& legacy : filesNamedLike (legacyFolder(), fileName, {}))
        legacy.deleteFile();

    return true;
}

juce::Array<juce::File> UserPresetStore::filesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except)
{
    // Preset names are held in upper case while files keep the name as typed, so on a file system
    // that tells case apart the match must ignore case.
    juce::Array<juce::File> files;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file != except && file.getFileName().equalsIgnoreCase (fileName))
            files.add (file);

    return files;
}
