/*
 * Builds the factory folder and preset lists from one of two sources, chosen by kind: the zip
 * archive embedded in the program, or the pack folders below the resources folder's Presets. Both
 * paths append one PresetDirectory per folder, point it at the given delegate, and fill in its
 * presets, pack info and image. Archive presets are keyed by entry index and have their categories
 * parsed at once. Folder presets are keyed by file, start with no categories, and are joined by
 * files downloaded earlier, each of which addDownloadedPresets adds only once.
 */
#include "JUCEui/Preset/FactoryPresetSource.h"

#include "JUCEui/Input/BoundedFile.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/Preset/XmlInput.h"

#include <algorithm>

namespace
{
// Entries are matched with contains, so these names are found at any depth of a path.
const juce::String packInfoFileName ("packInfo.plist");
const juce::String packImageFileName ("packImage.png");
} // namespace

FactoryPresetSource::FactoryPresetSource (Kind sourceKind, ArchiveData archiveBytes, juce::String presetExtension, PresetParser& packParser)
    : kind (sourceKind)
    , archiveData (archiveBytes)
    , extension (std::move (presetExtension))
    , parser (packParser)
{
}

void FactoryPresetSource::load (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets,
                                PresetDirectoryDelegate* folderDelegate)
{
    // A factoryArchive kind with no bytes loads nothing, and so does noFactorySource.
    if (kind == factoryArchive && archiveData.data != nullptr && archiveData.size > 0)
    {
        // The stream reads the embedded bytes in place without copying them, and the ZipFile owns
        // and deletes the stream.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveData.data, static_cast<size_t> (archiveData.size), false), true);
        loadArchive (directories, presets, folderDelegate);
    }
    else if (kind == resourcesFolder)
    {
        loadResourcesFolder (directories, presets, folderDelegate);
    }
}

juce::String FactoryPresetSource::archiveEntryText (int index) const
{
    if (archive == nullptr)
        return {};

    const std::unique_ptr<juce::InputStream> stream (archive->createStreamForEntry (index));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

void FactoryPresetSource::loadArchive (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets,
                                       PresetDirectoryDelegate* folderDelegate)
{
    // The folder of the last folder entry seen; files are attached to it, so the archive must list
    // each folder before its contents.
    PresetDirectory* folder = nullptr;

    for (int i = 0; i < archive->getNumEntries(); ++i)
    {
        const auto entryName = archive->getEntry (i)->filename;

        if (entryName == "Presets/")
            continue;

        if (entryName.endsWithChar ('/'))
        {
            // "Presets/Bass/" becomes "Presets/Bass", then "Bass", then "BASS".
            const auto folderName = TextRules::toUpperCase (entryName.dropLastCharacters (1).fromFirstOccurrenceOf ("/", false, false));
            directories.push_back (std::make_unique<PresetDirectory> (PackInfo::pack, folderName));
            folder = directories.back().get();
            folder->delegate = folderDelegate;
        }
        else if (folder == nullptr)
        {
            // Entries must follow the entry of their folder; anything before the first folder is skipped.
            continue;
        }
        else if (entryName.contains (extension))
        {
            // With extension "xyz", "Presets/Bass/Deep.xyz" loses ".xyz" and both leading folders,
            // leaving "DEEP".
            const auto name = TextRules::toUpperCase (entryName.dropLastCharacters (extension.length() + 1)
                                                          .fromFirstOccurrenceOf ("/", false, false)
                                                          .fromFirstOccurrenceOf ("/", false, false));
            juce::XmlDocument document (XmlInput::checked (archiveEntryText (i)));
            // The entry index is the preset's key, the same index archiveEntryText reads an
            // entry's text by.
            presets.push_back (std::make_unique<Preset> (i, name, folder, std::vector<juce::String>{folder->name}, PresetParser::categoriesFromPreset (&document)));
        }
        else if (entryName.contains (packInfoFileName))
        {
            juce::XmlDocument document (XmlInput::checked (archiveEntryText (i)));
            // A second plist in the same folder replaces the pack info of the first.
            folder->packInfo = parser.packInfoFromPlist (&document);
        }
        else if (entryName.contains (packImageFileName))
        {
            // An entry whose stream cannot be opened leaves the folder without an image.
            if (const std::unique_ptr<juce::InputStream> stream (archive->createStreamForEntry (i)); stream != nullptr)
                folder->image = juce::ImageFileFormat::loadFrom (*stream);
        }
    }
}

void FactoryPresetSource::loadResourcesFolder (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets,
                                               PresetDirectoryDelegate* folderDelegate)
{
    const auto presetsFolder = ResourcesManager::getResourcesDirectory ("Presets");

    // A default File means there is no resources folder, so nothing is listed.
    if (presetsFolder == juce::File())
        return;

    auto folders = presetsFolder.findChildFiles (juce::File::findDirectories, false, "*");
    // Sorting makes the folder and preset order independent of the order in which the file system
    // returns entries.
    folders.sort();

    for (const auto& folderOnDisk : folders)
    {
        directories.push_back (std::make_unique<PresetDirectory> (folderOnDisk));
        auto* folder = directories.back().get();
        folder->delegate = folderDelegate;

        // Only the top level of each pack folder is searched here; downloaded content is searched
        // recursively below.
        auto files = folderOnDisk.findChildFiles (juce::File::findFiles, false, "*." + extension);
        files.sort();

        for (const auto& file : files)
            if (auto preset = presetFromFile (file, folder))
                presets.push_back (std::move (preset));

        if (const auto info = folderOnDisk.getChildFile (packInfoFileName); info.existsAsFile())
        {
            juce::XmlDocument document (XmlInput::fromFile (info));
            folder->packInfo = parser.packInfoFromPlist (&document);
        }

        // The image is loaded only when BoundedFile reports success with the read capped at
        // InputLimits::imageFileBytes; otherwise the folder keeps no image.
        if (const auto picture = BoundedFile::read (folderOnDisk.getChildFile (packImageFileName), InputLimits::imageFileBytes); picture.ok())
            folder->image = juce::ImageFileFormat::loadFrom (picture.data.getData(), picture.data.getSize());

        // Content downloaded in an earlier session stays listed.
        addDownloadedPresets (folder, presets);
    }
}

void FactoryPresetSource::addDownloadedPresets (PresetDirectory* folder, std::vector<std::unique_ptr<Preset>>& presets) const
{
    const auto contentPath = folder->downloadedContentPath();

    // A folder without a downloaded content path adds nothing.
    if (contentPath.isEmpty())
        return;

    auto files = juce::File (contentPath).findChildFiles (juce::File::findFiles, true, "*." + extension);
    files.sort();

    for (const auto& file : files)
    {
        // Each file is compared with every listed preset, so a file that is already listed is
        // never added a second time.
        const auto listed = std::any_of (presets.begin(), presets.end(), [&file] (const auto& preset)
                                         { return preset->file == file; });

        if (auto preset = listed ? nullptr : presetFromFile (file, folder))
        {
            // Unlike the top-level pack files, downloaded presets have checkCategories called
            // before they are listed.
            preset->checkCategories();
            presets.push_back (std::move (preset));
        }
    }
}

std::unique_ptr<Preset> FactoryPresetSource::presetFromFile (const juce::File& file, PresetDirectory* folder)
{
    // Files that XmlInput rejects are skipped; accepted ones start with an empty category list.
    if (! XmlInput::isReadableDocument (file))
        return nullptr;

    return std::make_unique<Preset> (file, TextRules::toUpperCase (file.getFileNameWithoutExtension()), folder, std::vector<juce::String>{folder->name}, std::vector<juce::String>());
}
