#include "JUCEui/Preset/PresetManager.h"

#include "JUCEui/Input/BoundedFile.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/PresetFileWriter.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/ResourcesManager.h"
#include "JUCEui/Preset/XmlInput.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
const juce::String packInfoFileName ("packInfo.plist");
const juce::String packImageFileName ("packImage.png");

/** The text of an archive entry; empty when it cannot be read. */
juce::String readEntry (juce::ZipFile& zip, int entryIndex)
{
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (entryIndex));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

bool isOnMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

PresetManager::PresetManager (FactorySource source, std::string presetExtension, PresetsBinData archive, std::string defaultName, PresetParser* presetParser)
    : parser (presetParser != nullptr ? presetParser : new PresetParser())
    , factorySource (source)
    , extension (presetExtension)
    , defaultPresetName (defaultName)
    , archiveData (archive)
{
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::allPresets, juce::String()));
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::favourites, juce::String()));
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::user, juce::String()));
    userDirectory = directories.back().get();

    // Created here, on the message thread, so that other threads only ever copy it.
    selfReference = this;
}

PresetManager::PresetManager (std::string presetExtension, PresetsBinData archive, std::string defaultName, PresetParser* presetParser)
    : PresetManager (factoryArchive, std::move (presetExtension), archive, std::move (defaultName), presetParser)
{
}

PresetManager::PresetManager (std::string presetExtension, std::string defaultName, PresetParser* presetParser)
    : PresetManager (resourcesFolder, std::move (presetExtension), {}, std::move (defaultName), presetParser)
{
}

PresetManager::PresetManager()
    : PresetManager (noFactorySource, {}, {}, {}, nullptr)
{
}

PresetManager::~PresetManager()
{
    categoryReader.stop();
    loadedPreset = selectedPreset = nullptr;
    selectedDirectory = nullptr;
    // Presets first: each one removes itself from its folder's list.
    presets.clear();
    // Deleting a folder cancels its download and waits for the download's thread.
    directories.clear();
}

//==============================================================================
void PresetManager::init (PresetManagerDelegate* managerDelegate, DSPKernel* kernel, juce::ValueTree state)
{
    delegate = managerDelegate;
    defaultState = state;
    attachKernel (kernel);

    if (factorySource == factoryArchive && archiveData.data != nullptr && archiveData.size > 0)
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archiveData.data, static_cast<size_t> (archiveData.size), false), true);
        retrieveFactoryPresetsFromBinData();
    }
    else if (factorySource == resourcesFolder)
    {
        retrieveFactoryPresetsFromResourcesDir();
    }

    sortPresetsAfterRetrieving();
    retrieveUserPresets();
    setUpUserDirectory();

    if (defaultPresetName.isNotEmpty())
        setPreset (defaultPresetName, true);

    // retrieveUserPresets has sorted the complete list already.
    needsSort = false;
    listUpdated = true;

    startCategoryReader();
}

void PresetManager::setUpUserDirectory()
{
    userDirectory->packInfo.packName = "User Presets";
    userDirectory->packInfo.packDescription = "Your own amazing presets!";
    userDirectory->image = drawUserImage();
}

void PresetManager::retrieveFactoryPresetsFromBinData()
{
    PresetDirectory* folder = nullptr;

    for (int i = 0; i < archive->getNumEntries(); ++i)
    {
        const auto entryName = archive->getEntry (i)->filename;

        if (entryName == "Presets/")
            continue;

        if (entryName.endsWithChar ('/'))
        {
            const auto folderName = entryName.dropLastCharacters (1).toUpperCase().fromFirstOccurrenceOf ("/", false, false);
            directories.push_back (std::make_unique<PresetDirectory> (PackInfo::pack, folderName));
            folder = directories.back().get();
            folder->delegate = this;
        }
        else if (folder == nullptr)
        {
            // Entries must follow the entry of their folder; anything before the first folder is skipped.
            continue;
        }
        else if (entryName.contains (extension))
        {
            const auto name = entryName.dropLastCharacters (extension.length() + 1)
                                  .fromFirstOccurrenceOf ("/", false, false)
                                  .fromFirstOccurrenceOf ("/", false, false)
                                  .toUpperCase();
            retrievePresetFromZipEntry (i, folder, name);
        }
        else if (entryName.contains (packInfoFileName))
        {
            juce::XmlDocument document (XmlInput::checked (readEntry (*archive, i)));
            folder->packInfo = parser->packInfoFromPlist (&document);
        }
        else if (entryName.contains (packImageFileName))
        {
            if (const std::unique_ptr<juce::InputStream> stream (archive->createStreamForEntry (i)); stream != nullptr)
                folder->image = juce::ImageFileFormat::loadFrom (*stream);
        }
    }
}

void PresetManager::retrievePresetFromZipEntry (int entryIndex, PresetDirectory* folder, const juce::String& name)
{
    juce::XmlDocument document (XmlInput::checked (readEntry (*archive, entryIndex)));
    presets.push_back (std::make_unique<Preset> (entryIndex, name, folder, std::vector<juce::String>{folder->name},
                                                 PresetParser::categoriesFromPreset (&document)));
}

void PresetManager::retrieveFactoryPresetsFromResourcesDir()
{
    const auto presetsFolder = ResourcesManager::getResourcesDirectory ("Presets");

    if (presetsFolder == juce::File())
        return;

    auto folders = presetsFolder.findChildFiles (juce::File::findDirectories, false, "*");
    folders.sort();

    for (const auto& folderOnDisk : folders)
    {
        directories.push_back (std::make_unique<PresetDirectory> (folderOnDisk));
        auto* folder = directories.back().get();
        folder->delegate = this;

        auto files = folderOnDisk.findChildFiles (juce::File::findFiles, false, "*." + extension);
        files.sort();

        for (const auto& file : files)
            retrievePresetFromFile (file, folder);

        if (const auto info = folderOnDisk.getChildFile (packInfoFileName); info.existsAsFile())
        {
            juce::XmlDocument document (XmlInput::fromFile (info));
            folder->packInfo = parser->packInfoFromPlist (&document);
        }

        if (const auto picture = BoundedFile::read (folderOnDisk.getChildFile (packImageFileName), InputLimits::imageFileBytes); picture.ok())
            folder->image = juce::ImageFileFormat::loadFrom (picture.data.getData(), picture.data.getSize());

        // Content downloaded in an earlier session stays listed.
        addDownloadedPresets (folder);
    }
}

bool PresetManager::retrievePresetFromFile (const juce::File& file, PresetDirectory* folder)
{
    if (! XmlInput::isReadableDocument (file))
        return false;

    presets.push_back (std::make_unique<Preset> (file, file.getFileNameWithoutExtension().toUpperCase(), folder,
                                                 std::vector<juce::String>{folder->name}, std::vector<juce::String>()));
    return true;
}

void PresetManager::addDownloadedPresets (PresetDirectory* folder)
{
    const auto contentPath = folder->downloadedContentPath();

    if (contentPath.isEmpty())
        return;

    auto files = juce::File (contentPath).findChildFiles (juce::File::findFiles, true, "*." + extension);
    files.sort();

    for (const auto& file : files)
    {
        const auto listed = std::any_of (presets.begin(), presets.end(), [&file] (const auto& preset)
                                         { return preset->file == file; });

        if (! listed && retrievePresetFromFile (file, folder))
            presets.back()->checkCategories();
    }
}

void PresetManager::sortPresetsAfterRetrieving()
{
    std::sort (directories.begin(), directories.end(), [] (const auto& a, const auto& b)
               { return PresetDirectory::compareDirectories (a.get(), b.get()); });
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b)
               { return Preset::comparePresets (a.get(), b.get()); });
    presets.insert (presets.begin(), Preset::makeDefault (directories.front().get()));
}

//==============================================================================
juce::File PresetManager::userPresetsFolder() const
{
    return ResourcesManager::getUserDirectory ("Presets");
}

juce::File PresetManager::legacyFolder() const
{
    return ResourcesManager::getUserDirectory ({});
}

void PresetManager::retrieveUserPresets()
{
    // Remember which files the loaded and selected presets came from, to find them again after the rescan.
    const auto loadedFile = loadedPreset != nullptr && loadedPreset->isUser() ? loadedPreset->file : juce::File();
    const auto selectedFile = selectedPreset != nullptr && selectedPreset->isUser() ? selectedPreset->file : juce::File();

    presets.erase (std::remove_if (presets.begin(), presets.end(), [] (const auto& preset)
                                   { return preset->isUser(); }),
                   presets.end());

    juce::StringArray names;

    if (const auto folder = userPresetsFolder(); folder != juce::File())
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
        files.sort();

        for (const auto& file : files)
        {
            const auto name = file.getFileNameWithoutExtension().toUpperCase();
            names.add (name);
            createUserPresetFromFile (file, name);
        }
    }

    if (const auto folder = legacyFolder(); folder != juce::File())
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + extension);
        files.sort();

        for (const auto& file : files)
            if (const auto name = file.getFileNameWithoutExtension().toUpperCase(); ! names.contains (name))
                createUserPresetFromFile (file, name);
    }

    const auto presetWithFile = [this] (const juce::File& file) -> Preset*
    {
        for (const auto& preset : presets)
            if (preset->isUser() && preset->file == file)
                return preset.get();

        return nullptr;
    };

    if (loadedFile != juce::File())
        setLoadedPreset (presetWithFile (loadedFile));

    if (selectedFile != juce::File())
        selectedPreset = presetWithFile (selectedFile);

    sortList();
}

void PresetManager::createUserPresetFromFile (const juce::File& file, const juce::String& name)
{
    if (! XmlInput::isReadableDocument (file))
        return;

    presets.push_back (Preset::MakeUserPreset (file, name, userDirectory, {}));
    presets.back()->checkCategories();
}

void PresetManager::sortList()
{
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b)
               { return Preset::comparePresets (a.get(), b.get()); });

    if (delegate != nullptr)
        delegate->retrieveFavoritePresets();

    listUpdated = true;
    needsSort = false;
}

void PresetManager::sortPresets()
{
    if (needsSort && isOnMessageThread())
        sortList();
}

//==============================================================================
void PresetManager::startCategoryReader()
{
    std::vector<juce::File> files;

    for (const auto& preset : presets)
        if (preset->type == Preset::userFile || preset->type == Preset::otherFile)
            files.push_back (preset->file);

    categoryReader.start (std::move (files), [weakManager = selfReference] (const juce::File& file, juce::Time modified, const std::vector<juce::String>& categories)
                          {
                              if (auto* manager = weakManager.get())
                                  manager->applyCategories (file, modified, categories); });
}

void PresetManager::applyCategories (const juce::File& file, juce::Time modified, const std::vector<juce::String>& categories)
{
    // A file rewritten since it was read already has fresher categories from its rescan.
    if (file.getLastModificationTime() != modified)
        return;

    for (const auto& preset : presets)
        if (preset->type != Preset::factoryArchive && preset->file == file)
            preset->categories = categories;
}

//==============================================================================
juce::ValueTree PresetManager::stateForPreset (Preset* preset, std::map<juce::String, juce::String>& extraItems)
{
    auto* parameters = delegate != nullptr ? delegate->getParameters() : nullptr;
    PresetParser::PresetData data;

    if (preset->type == Preset::factoryArchive)
    {
        juce::XmlDocument document (archive != nullptr ? XmlInput::checked (readEntry (*archive, preset->index)) : juce::String());
        data = parser->valueTreeFromPreset (defaultState, &document, parameters);
    }
    else if (preset->type == Preset::userFile || preset->type == Preset::otherFile)
    {
        // A file that can no longer be read safely loads nothing rather than every default.
        const auto input = XmlInput::readFile (preset->file);

        if (! input.ok())
            return {};

        juce::XmlDocument document (input.text);
        data = parser->valueTreeFromPreset (defaultState, &document, parameters);
    }
    else
    {
        data.state = defaultState.createCopy();
    }

    extraItems = std::move (data.extraItems);
    return data.state;
}

bool PresetManager::setPreset (Preset* preset)
{
    if (preset == nullptr)
        return false;

    selectedPreset = preset;

    if (preset == loadedPreset)
        return false;

    std::map<juce::String, juce::String> extraItems;
    const auto state = stateForPreset (preset, extraItems);

    if (! state.isValid())
        return false;

    if (delegate != nullptr)
        delegate->replaceTreeState (state);

    modified = false;
    refresh = true;
    didLoadPreset (preset, state, extraItems);
    selectedPreset = preset;
    setLoadedPreset (preset);
    return true;
}

bool PresetManager::setPreset (juce::String name, bool load)
{
    const auto upperCaseName = name.toUpperCase();
    const auto found = std::find_if (presets.begin(), presets.end(), [&upperCaseName] (const auto& preset)
                                     { return preset->name == upperCaseName; });

    if (found == presets.end())
        return false;

    if (load)
        setPreset (found->get());
    else
    {
        selectedPreset = found->get();
        setLoadedPreset (selectedPreset);
    }

    return true;
}

std::vector<Preset*> PresetManager::filterPresets() const
{
    const auto folderTag = selectedDirectory != nullptr ? selectedDirectory->name : juce::String ("ALL");
    const auto search = searchText.toLowerCase();
    std::vector<Preset*> result;

    for (const auto& preset : presets)
    {
        if (std::find (preset->tags.begin(), preset->tags.end(), folderTag) == preset->tags.end())
            continue;

        if (! selectedCategories.empty())
        {
            const auto inCategory = std::any_of (selectedCategories.begin(), selectedCategories.end(), [&preset] (const auto& category)
                                                 { return std::find (preset->categories.begin(), preset->categories.end(), category) != preset->categories.end(); });

            if (! inCategory)
                continue;
        }

        if (search.isNotEmpty() && ! preset->name.toLowerCase().contains (search))
            continue;

        result.push_back (preset.get());
    }

    return result;
}

//==============================================================================
juce::File PresetManager::userPresetFileFor (const juce::String& name) const
{
    if (! PresetNameRules::isValidName (name, extension))
        return {};

    const auto folder = userPresetsFolder();

    if (folder == juce::File())
        return {};

    const auto file = folder.getChildFile (name + "." + extension);

    // The name rules keep the file in the folder; this guards the rules.
    return file.getParentDirectory() == folder ? file : juce::File();
}

void PresetManager::removeFilesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except) const
{
    // Preset names are held in upper case while files keep the name as typed, so on a file system
    // that tells case apart the match must ignore case.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file != except && file.getFileName().equalsIgnoreCase (fileName))
            file.deleteFile();
}

juce::File PresetManager::createPresetFile (juce::String name)
{
    const auto file = userPresetFileFor (name);

    if (file == juce::File())
        return {};

    if (! file.existsAsFile() && ! file.create().wasOk())
        return {};

    removeFilesNamedLike (legacyFolder(), file.getFileName(), {});
    return file;
}

bool PresetManager::savePresetAs (juce::String name, std::vector<juce::String> categories)
{
    const auto file = userPresetFileFor (name);

    if (file == juce::File() || delegate == nullptr)
        return false;

    const auto preset = parser->presetFromValueTree (delegate->getCurrentTreeState(), delegate->getParameters(), std::move (categories));

    if (! PresetFileWriter::writeAtomically (*preset, file))
        return false;

    removeFilesNamedLike (legacyFolder(), file.getFileName(), {});
    removeFilesNamedLike (file.getParentDirectory(), file.getFileName(), file);
    retrieveUserPresets();
    return true;
}

bool PresetManager::deletePreset (Preset* preset)
{
    if (preset == nullptr || ! preset->isUser())
        return false;

    const auto folder = userPresetsFolder();

    if (folder == juce::File())
        return false;

    const auto fileName = preset->name + "." + extension;
    juce::File target;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().equalsIgnoreCase (fileName) && (target == juce::File() || file == preset->file))
            target = file;

    if (target == juce::File() || ! target.deleteFile())
        return false;

    removeFilesNamedLike (legacyFolder(), fileName, {});
    selectedPreset = nullptr;
    setLoadedPreset (nullptr);
    retrieveUserPresets();
    saveFavoritePresets();
    return true;
}

//==============================================================================
void PresetManager::saveFavoritePresets()
{
    juce::String text;

    for (const auto& preset : presets)
        if (preset->favourite)
            text << preset->directory->name << "/" << preset->name << "\n";

    if (delegate != nullptr)
        delegate->saveFavoritePresets (text);
}

void PresetManager::retrieveFavoritePresets (juce::String text)
{
    std::vector<FavoritePresetData> favourites;
    juce::StringArray lines;
    lines.addTokens (text, "\n", "\"");

    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() == 2)
            favourites.push_back ({parts[0], parts[1]});
    }

    for (const auto& preset : presets)
    {
        preset->setIsFavorite (false);

        const auto isFavourite = std::any_of (favourites.begin(), favourites.end(), [&preset] (const auto& favourite)
                                              { return favourite.presetName == preset->name && favourite.folderName == preset->directory->name; });

        if (isFavourite)
            preset->setIsFavorite (true);
    }
}

//==============================================================================
void PresetManager::parameterHasChanged()
{
    modified = true;
    refresh = true;
}

void PresetManager::setLoadedPreset (Preset* preset)
{
    loadedPreset = preset;
    const std::scoped_lock lock (stateNameLock);
    loadedPresetName = preset != nullptr ? preset->name : juce::String ("Default");
}

juce::String PresetManager::getLoadedPresetName() const
{
    const std::scoped_lock lock (stateNameLock);
    return loadedPresetName;
}

void PresetManager::restorePresetFromState (const juce::String& name, bool wasModified)
{
    {
        const std::scoped_lock lock (stateNameLock);
        restoredPresetName = name;
        loadedPresetName = name;
    }

    modified = wasModified;
    restorePending = true;

    if (juce::MessageManager::existsAndIsCurrentThread())
        applyRestoredPreset();
}

void PresetManager::applyRestoredPreset()
{
    if (! restorePending.exchange (false))
        return;

    {
        const std::scoped_lock lock (stateNameLock);
        currentPresetName = restoredPresetName;
    }

    setPreset (currentPresetName, false);
}

void PresetManager::getExtraStateInformation (juce::ValueTree* state)
{
    parser->getExtraStateInformation (state);
}

void PresetManager::setExtraStateInformation (juce::XmlElement* state)
{
    parser->setExtraStateInformation (state);
}

void PresetManager::didFinishDownloadingPack (PresetDirectory* directory)
{
    juce::MessageManager::callAsync ([weakManager = selfReference, directory]
                                     {
                                         if (auto* manager = weakManager.get())
                                         {
                                             manager->addDownloadedPresets (directory);
                                             manager->needsSort = true;
                                             manager->sortPresets();
                                         } });
}

void PresetManager::attachKernel (DSPKernel*)
{
}

void PresetManager::didLoadPreset (Preset*, juce::ValueTree, std::map<juce::String, juce::String>)
{
}

juce::Image PresetManager::drawUserImage() const
{
    // A head and shoulders, drawn rather than stored: the picture of the user folder.
    constexpr int size = 128;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillEllipse (40.0f, 16.0f, 48.0f, 48.0f);
    juce::Path shoulders;
    shoulders.addRoundedRectangle (20.0f, 72.0f, 88.0f, 48.0f, 24.0f, 24.0f, true, true, false, false);
    g.fillPath (shoulders);
    return image;
}
