/*
 * Manages the user's preset files in the user folder's "Presets" subfolder and the legacy files
 * directly in the user folder. listed builds the rows, one per name once normalised, and hides a
 * legacy file behind a preset with the same folded name. scan records the version of each listed
 * file in shownFiles. write compares the current version of the file it would replace with that
 * record to decide whether to ask first, so a confirmed replace works only after scan or after an
 * earlier request to confirm. Writing, rewriting and removing also delete legacy files with the
 * same name, so that an older preset does not show up again.
 */
#include "JUCEui/Preset/UserPresetStore.h"

#include "JUCEui/Files/FolderLock.h"
#include "JUCEui/Files/LeftoverFiles.h"
#include "JUCEui/Preset/PresetFileWriter.h"
#include "JUCEui/Preset/PresetNameMatch.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/Preset/XmlInput.h"

#include <algorithm>

namespace
{
// Another instance holds the folder's lock only for a check and a rename.
constexpr int folderLockTimeoutMs = 500;
} // namespace

// The extension is stored without a dot; file patterns add it as "*." + extension.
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
    // An empty File is what ResourcesManager returns when the folder is not available; it gives no
    // files.
    if (folder == juce::File())
        return {};

    // The search is not recursive, and files that are not readable documents are left out. Sorting
    // by path fixes the order, which decides which spelling comes first and which legacy duplicate
    // is kept.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
    files.removeIf ([] (const juce::File& file)
                    { return ! XmlInput::isReadableDocument (file); });
    files.sort();
    return files;
}

std::vector<UserPresetStore::Entry> UserPresetStore::listed() const
{
    // Of files whose names are equal once normalised (composed and decomposed, or look-alikes),
    // which no row could tell apart, one is listed: the one already named in the normal form.
    juce::Array<juce::File> files;
    juce::StringArray spellings;

    for (const auto& file : presetFilesIn (presetsFolder()))
    {
        const auto typed = file.getFileNameWithoutExtension();
        const auto spelling = TextRules::normalised (typed);
        const auto listed = spellings.indexOf (spelling);

        if (listed < 0)
        {
            files.add (file);
            spellings.add (spelling);
        }
        else if (typed == spelling)
        {
            // The file already named in normal form takes the row from the spelling seen earlier.
            files.set (listed, file);
        }
    }

    // Folded keys make presets whose names differ only by case share a key.
    juce::StringArray keys;

    for (const auto& file : files)
        keys.add (TextRules::folded (file.getFileNameWithoutExtension()));

    // A legacy file is listed only when no listed file has the same folded name; among legacy
    // files sharing a name, the first in sorted order stays.
    for (const auto& legacy : presetFilesIn (legacyFolder()))
        if (const auto key = TextRules::folded (legacy.getFileNameWithoutExtension()); ! keys.contains (key))
        {
            files.add (legacy);
            keys.add (key);
        }

    std::vector<Entry> entries;

    for (int i = 0; i < files.size(); ++i)
    {
        const auto typed = files[i].getFileNameWithoutExtension();
        // Rows that share a folded key would look the same in capitals, so they show their
        // normalised spelling. For example, "Lead" and "LEAD" show as typed, while a lone "lead"
        // shows as "LEAD".
        const auto sharesItsName = std::count (keys.begin(), keys.end(), keys[i]) > 1;
        entries.push_back ({files[i], sharesItsName ? TextRules::normalised (typed) : TextRules::toUpperCase (typed)});
    }

    return entries;
}

// The record is rebuilt from scratch, so files that are no longer listed lose their remembered
// version.
std::vector<UserPresetStore::Entry> UserPresetStore::scan()
{
    auto entries = listed();
    shownFiles.clear();

    for (const auto& entry : entries)
        remember (entry.file);

    return entries;
}

void UserPresetStore::remember (const juce::File& file)
{
    // A file with no version, for example one that is gone, is forgotten rather than recorded.
    if (const auto identity = FileVersion::of (file))
        shownFiles[file] = *identity;
    else
        shownFiles.erase (file);
}

void UserPresetStore::clearLeftovers() const
{
    const auto isLeftover = [this] (const juce::String& fileName)
    { return AtomicFileWriter::isTemporaryName (fileName) || LeftoverFiles::isOlderPresetTemporaryName (fileName, extension); };

    // Leftovers are cleared from both folders, both the atomic writer's temporary names and the
    // older temporary names for this extension.
    LeftoverFiles::clear (presetsFolder(), isLeftover);
    LeftoverFiles::clear (legacyFolder(), isLeftover);
}

juce::File UserPresetStore::replacedBy (const juce::String& name) const
{
    const auto entries = listed();
    juce::StringArray names;

    for (const auto& entry : entries)
        names.add (entry.name);

    // The names are added in entry order, so the matched index points back to its entry; a
    // negative index means no preset has that name.
    const auto index = PresetNameMatch::pick (PresetNameRules::cleaned (name), names);
    return index >= 0 ? entries[static_cast<size_t> (index)].file : juce::File();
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

    // An existing file is kept as it is; a new one is created empty.
    if (! file.existsAsFile() && ! file.create().wasOk())
        return {};

    // Legacy files with this name would otherwise be hidden behind the new file, and would show
    // again if it were removed.
    for (const auto& legacy : sameNamedFiles (legacyFolder(), file))
        legacy.deleteFile();

    return file;
}

UserPresetStore::WriteResult UserPresetStore::write (const juce::String& name, const juce::XmlElement& preset, bool replaceConfirmed)
{
    using Policy = AtomicFileWriter::Policy;
    using Kind = AtomicFileWriter::Outcome::Kind;

    const auto folder = presetsFolder();
    auto target = fileFor (name);

    if (folder == juce::File() || target == juce::File())
        return {WriteResult::Kind::failed, {}, "the name cannot be used or the folder cannot be made"};

    // The preset this name means takes the name as typed, unless a file of exactly that name is
    // another preset (one the lists number): that one is not to be replaced, so the preset keeps
    // its own file name.
    const auto replaced = replacedBy (name);

    if (replaced != juce::File() && target != replaced && target.existsAsFile())
        target = folder.getChildFile (replaced.getFileName());

    // confirmed holds a version only when the user confirmed and this file's version was
    // remembered; it is the version the user agreed to replace.
    const auto replacedNow = FileVersion::of (replaced);
    const auto shown = shownFiles.find (replaced);
    const auto confirmed = replaceConfirmed && shown != shownFiles.end() ? std::optional<FileVersion> (shown->second) : std::nullopt;

    const auto askFor = [this] (const juce::File& existing)
    {
        remember (existing);
        return WriteResult{WriteResult::Kind::needsConfirmation, existing, {}};
    };

    // Without confirmation, confirmed is empty, so any existing file to replace leads to a
    // question. askFor records its current version so that a confirmed retry matches it.
    if (replacedNow.has_value() && replacedNow != confirmed)
        return askFor (replaced);

    // The check above is a listing; the write itself refuses a file that appeared or changed since.
    const auto outcome = PresetFileWriter::write (preset, target, replaced == target ? Policy::replaceIfUnchanged : Policy::createOnly, confirmed);

    // A file that appeared at the target between the listing and the write also needs a question
    // before it is replaced.
    if (outcome.kind == Kind::targetExists)
        return askFor (target);

    if (outcome.kind == Kind::failed)
        return {WriteResult::Kind::failed, target, outcome.error};

    // A replaced file kept under another name or in the legacy folder is deleted only if it still
    // has the version seen before the write, so a file changed meanwhile survives.
    if (replaced != juce::File() && replaced != target && replacedNow.has_value() && FileVersion::of (replaced) == replacedNow)
        replaced.deleteFile();

    for (const auto& legacy : sameNamedFiles (legacyFolder(), target))
        legacy.deleteFile();

    return {WriteResult::Kind::written, target, {}};
}

UserPresetStore::WriteResult UserPresetStore::rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const
{
    const auto folder = presetsFolder();
    const auto isLegacy = presetFile.getParentDirectory() == legacyFolder();

    if (folder == juce::File() || (presetFile.getParentDirectory() != folder && ! isLegacy))
        return {WriteResult::Kind::failed, presetFile, "it is no user preset file"};

    // A legacy file is rewritten into the "Presets" folder under the same file name.
    auto target = folder.getChildFile (presetFile.getFileName());

    // Held so that another instance's check-then-replace of this file never straddles the rename.
    const FolderLock lock (folder, folderLockTimeoutMs);

    if (! lock.isLocked())
        return {WriteResult::Kind::failed, target, "the folder " + lock.getError()};

    // The replace policy overwrites without a version check; the folder lock is what serialises it
    // against other instances.
    if (const auto outcome = PresetFileWriter::write (preset, target, AtomicFileWriter::Policy::replace); ! outcome.wasWritten())
        return {WriteResult::Kind::failed, target, outcome.error};

    // The legacy copy is deleted only after the new file was written.
    if (isLegacy)
        presetFile.deleteFile();

    return {WriteResult::Kind::written, target, {}};
}

bool UserPresetStore::remove (const juce::File& presetFile) const
{
    const auto folder = presetsFolder();
    const auto parent = presetFile.getParentDirectory();

    if (folder == juce::File() || (parent != folder && parent != legacyFolder()))
        return false;

    if (! presetFile.existsAsFile() || ! presetFile.deleteFile())
        return false;

    // Legacy files with this name were hidden behind the deleted preset. They are deleted only
    // when no other preset in "Presets" still hides them, so they do not appear in its place.
    if (parent == folder && sameNamedFiles (folder, presetFile).isEmpty())
        for (const auto& legacy : sameNamedFiles (legacyFolder(), presetFile))
            legacy.deleteFile();

    return true;
}

juce::Array<juce::File> UserPresetStore::sameNamedFiles (const juce::File& folder, const juce::File& file) const
{
    juce::Array<juce::File> files;

    if (folder == juce::File())
        return files;

    // The file itself is never counted among its same-named files.
    const auto name = file.getFileNameWithoutExtension();

    // Every file, readable or not: one left behind would show, or hide another, later.
    for (const auto& candidate : folder.findChildFiles (juce::File::findFiles, false, "*." + extension))
        if (candidate != file && TextRules::sameName (candidate.getFileNameWithoutExtension(), name))
            files.add (candidate);

    return files;
}
