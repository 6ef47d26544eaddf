/*
 * Owns the presets and folders and coordinates every change to them. init loads the factory
 * presets, sorts them, inserts the default preset and scans the user presets, then starts the
 * state loader and the background category reader. Loads go through stateLoader, and its lock is
 * held around every rescan of the user presets. Saves write through UserPresetStore and then adopt
 * the written file as the loaded preset without loading it again. Favourites are edited through
 * the delegate's settings text and re-applied from what was actually stored, and callbacks from
 * other threads check selfReference before touching the manager.
 */
#include "JUCEui/Preset/PresetManager.h"

#include "JUCEui/Preset/FavouritePresets.h"
#include "JUCEui/Preset/PresetNameMatch.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/XmlInput.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <optional>

namespace
{
// False on any other thread, and also when no MessageManager exists.
bool isOnMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

// The public constructors hand their strings over by value; the pieces keep copies of their own,
// made once per manager.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
PresetManager::PresetManager (FactoryPresetSource::Kind source, std::string presetExtension, PresetsBinData archive, std::string defaultName,
                              std::unique_ptr<PresetParser> presetParser)
    : parser (presetParser != nullptr ? std::move (presetParser) : std::make_unique<PresetParser>())
    , factory (source, archive, juce::String (presetExtension), *parser)
    , userPresets (juce::String (presetExtension))
    , defaultPresetName (defaultName)
{
    // Pushed as ALL, FAVOURITES, USER; sortPresetsAfterRetrieving reorders them by type to ALL,
    // USER, FAVOURITES, then packs.
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::allPresets, juce::String()));
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::favourites, juce::String()));
    directories.push_back (std::make_unique<PresetDirectory> (PackInfo::user, juce::String()));
    // Points at the folder object itself, which stays in place when the vector of unique_ptrs is
    // sorted later.
    userDirectory = directories.back().get();

    // Created here, on the message thread, so that other threads only ever copy it.
    selfReference = this;
}

PresetManager::PresetManager (std::string presetExtension, PresetsBinData archive, std::string defaultName, std::unique_ptr<PresetParser> presetParser)
    : PresetManager (FactoryPresetSource::factoryArchive, std::move (presetExtension), archive, std::move (defaultName), std::move (presetParser))
{
}

PresetManager::PresetManager (std::string presetExtension, std::string defaultName, std::unique_ptr<PresetParser> presetParser)
    : PresetManager (FactoryPresetSource::resourcesFolder, std::move (presetExtension), {}, std::move (defaultName), std::move (presetParser))
{
}

PresetManager::PresetManager()
    : PresetManager (FactoryPresetSource::noFactorySource, {}, {}, {}, nullptr)
{
}

PresetManager::~PresetManager()
{
    // The loader and the category reader are stopped before any preset or folder is destroyed.
    stateLoader.stop();
    categoryReader.stop();
    // These raw pointers point into presets, which is about to be cleared.
    loadedPreset = selectedPreset = nullptr;
    browserFilter.selectedDirectory = nullptr;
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

    factory.load (directories, presets, this);
    // Sorts factory folders and presets, then puts the default preset at index 0 under the first
    // folder, ALL.
    sortPresetsAfterRetrieving();
    userPresets.clearLeftovers();
    {
        // Rescans run under the loader's lock even here, before the loader is started.
        const auto hold = stateLoader.hold();
        retrieveUserPresets();
    }
    setUpUserDirectory();

    // Selects and loads the named preset only when a default name was given.
    if (defaultPresetName.isNotEmpty())
        setPreset (defaultPresetName, true);

    // retrieveUserPresets has sorted the complete list already.
    needsSort = false;
    listUpdated = true;

    // Started last, so both see the complete, sorted list.
    stateLoader.start();
    startCategoryReader();
}

void PresetManager::setUpUserDirectory()
{
    userDirectory->packInfo.packName = "User Presets";
    userDirectory->packInfo.packDescription = "Your own amazing presets!";
    userDirectory->image = drawUserImage();
}

void PresetManager::sortPresetsAfterRetrieving()
{
    std::sort (directories.begin(), directories.end(), [] (const auto& a, const auto& b)
               { return PresetDirectory::compareDirectories (a.get(), b.get()); });
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b)
               { return Preset::comparePresets (a.get(), b.get()); });
    // makeDefault takes the preset out of the ALL folder's list, so that folder's count excludes
    // it; operator< would also place it first.
    presets.insert (presets.begin(), Preset::makeDefault (directories.front().get()));
}

//==============================================================================
void PresetManager::retrieveUserPresets()
{
    // Called holding the loader's lock: a host thread's load in the middle would be undone by the
    // rescan's choice of the loaded preset.
    // Remember which files the loaded and selected presets came from, to find them again after the rescan.
    const auto userFile = [] (const Preset* preset)
    { return preset != nullptr && preset->isUser() ? preset->file : juce::File(); };
    // Only user presets are remembered, because only they are destroyed and rebuilt below; a
    // factory or default loaded preset keeps its pointer.
    const auto loadedFile = userFile (loadedPreset);
    const auto selectedFile = userFile (selectedPreset);

    // Destroying these unique_ptrs also removes each preset from the USER folder's list.
    presets.erase (std::remove_if (presets.begin(), presets.end(), [] (const auto& preset)
                                   { return preset->isUser(); }),
                   presets.end());

    // Each scanned entry becomes a new Preset whose categories are read at once.
    for (const auto& entry : userPresets.scan())
        createUserPresetFromFile (entry.file, entry.name);

    const auto presetWithFile = [this] (const juce::File& file) -> Preset*
    {
        for (const auto& preset : presets)
            if (preset->isUser() && preset->file == file)
                return preset.get();

        return nullptr;
    };

    // When the loaded file is gone, presetWithFile yields null and the loaded name falls back to
    // "Default"; the selected preset likewise becomes null.
    if (loadedFile != juce::File())
        setLoadedPreset (presetWithFile (loadedFile));

    if (selectedFile != juce::File())
        selectedPreset = presetWithFile (selectedFile);

    // sortList also asks the delegate to re-apply favourites, since the new Preset objects start
    // unmarked.
    sortList();
}

void PresetManager::createUserPresetFromFile (const juce::File& file, const juce::String& name)
{
    presets.push_back (Preset::MakeUserPreset (file, name, userDirectory, {}));
    // Categories are read here at once; the background reader may replace them later only if the
    // file's modification time is unchanged.
    presets.back()->checkCategories();
}

void PresetManager::sortList()
{
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b)
               { return Preset::comparePresets (a.get(), b.get()); });

    if (delegate != nullptr)
        delegate->retrieveFavoritePresets();

    // listUpdated tells readers the list changed; needsSort is cleared because the list is now
    // ordered.
    listUpdated = true;
    needsSort = false;
}

void PresetManager::sortPresets()
{
    // A call off the message thread does nothing and leaves needsSort set for a later call.
    if (needsSort && isOnMessageThread())
    {
        const auto hold = stateLoader.hold();
        sortList();
    }
}

//==============================================================================
void PresetManager::startCategoryReader()
{
    std::vector<juce::File> files;

    // Only file-backed presets; archive entries and the default have no file to read.
    for (const auto& preset : presets)
        if (preset->type == Preset::userFile || preset->type == Preset::otherFile)
            files.push_back (preset->file);

    // The callback checks the weak reference before touching the manager.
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
    // Without a delegate the parser receives null parameters.
    auto* parameters = delegate != nullptr ? delegate->getParameters() : nullptr;
    PresetParser::PresetData data;

    // Three sources: an archive entry, a file on disk, or for the default a copy of defaultState.
    if (preset->type == Preset::factoryArchive)
    {
        juce::XmlDocument document (XmlInput::checked (factory.archiveEntryText (preset->index)));
        data = parser->valueTreeFromPreset (defaultState, &document, parameters);
    }
    else if (preset->type == Preset::userFile || preset->type == Preset::otherFile)
    {
        // A file that can no longer be read safely, or holds no preset, loads nothing rather than
        // every default.
        const auto input = XmlInput::readFile (preset->file);
        // Readable text that does not parse becomes "is not a preset file"; a read failure keeps
        // the reader's own error; an empty error means the file can be loaded.
        const auto error = input.ok() && juce::XmlDocument::parse (input.text) == nullptr ? juce::String ("is not a preset file") : input.error;

        if (error.isNotEmpty())
        {
            loadError = "The preset \"" + preset->name + "\" cannot be loaded: " + preset->file.getFullPathName() + " " + error + ".";
            // An invalid tree makes wholeStateOf return nothing; loadError keeps the message.
            return {};
        }

        juce::XmlDocument document (input.text);
        data = parser->valueTreeFromPreset (defaultState, &document, parameters);
    }
    else
    {
        // A deep copy, so later edits to the loaded state never reach defaultState.
        data.state = defaultState.createCopy();
    }

    // Reached only on success; after a failure the caller's map stays as it was.
    extraItems = std::move (data.extraItems);
    return data.state;
}

std::optional<WholeStateLoader::WholeState> PresetManager::wholeStateOf (Preset* preset)
{
    std::map<juce::String, juce::String> extraItems;
    const auto state = stateForPreset (preset, extraItems);

    if (! state.isValid())
        return std::nullopt;

    WholeStateLoader::WholeState whole;
    whole.parameters = state;
    // Captures the preset pointer, the state and the extra items, so that whoever runs applyExtras
    // calls didLoadPreset with them.
    whole.applyExtras = [this, preset, state, items = std::move (extraItems)]
    { didLoadPreset (preset, state, items); };
    whole.preset = preset;
    whole.presetName = preset->name;
    return whole;
}

bool PresetManager::setPreset (Preset* preset)
{
    // The load itself runs inside stateLoader; this returns what it reports.
    return stateLoader.loadPreset (preset);
}

Preset* PresetManager::findPreset (const juce::String& name) const
{
    juce::StringArray names;

    for (const auto& preset : presets)
        names.add (preset->name);

    // names runs parallel to presets, so the picked index, or a negative value, indexes presets
    // directly.
    auto index = PresetNameMatch::pick (name, names);

    // The factory-capitals spelling is used only when the plain name found nothing and that
    // spelling names an archive preset.
    if (const auto older = PresetNameMatch::pick (PresetNameMatch::withFactoryCapitals (name), names);
        index < 0 && older >= 0 && presets[static_cast<size_t> (older)]->type == Preset::factoryArchive)
        index = older;

    return index >= 0 ? presets[static_cast<size_t> (index)].get() : nullptr;
}

bool PresetManager::setPreset (juce::String name, bool load)
{
    return stateLoader.selectPresetNamed (name, load);
}

std::vector<Preset*> PresetManager::filterPresets() const
{
    return browserFilter.matching (presets);
}

//==============================================================================
//==============================================================================
juce::File PresetManager::createPresetFile (juce::String name)
{
    return userPresets.createFile (name);
}

PresetSaveResult PresetManager::savePresetAs (const juce::String& name, const std::vector<juce::String>& categories, bool replaceConfirmed)
{
    // Refusals come in order: name rules, then a delegate to read state from, then a folder to
    // write into.
    if (const auto reason = PresetNameRules::whyRefused (name, userPresets.getExtension()); reason.isNotEmpty())
        return PresetSaveResult::failure (reason);

    if (delegate == nullptr)
        return PresetSaveResult::failure ("There is no state to save.");

    if (userPresets.fileFor (name) == juce::File())
        return PresetSaveResult::failure ("The user presets folder could not be created.");

    // Built from the live state with the caller's categories; replaceConfirmed goes to the store,
    // which decides on an existing file.
    const auto preset = parser->presetFromValueTree (delegate->getCurrentTreeState(), delegate->getParameters(), categories);
    return resultOf (userPresets.write (name, *preset, replaceConfirmed));
}

PresetSaveResult PresetManager::savePreset (Preset* userPreset)
{
    if (userPreset == nullptr || ! userPreset->isUser())
        return PresetSaveResult::failure ("Only a user preset can be saved over.");

    if (delegate == nullptr)
        return PresetSaveResult::failure ("There is no state to save.");

    // Keeps the preset's current categories and rewrites the same file.
    const auto preset = parser->presetFromValueTree (delegate->getCurrentTreeState(), delegate->getParameters(), userPreset->categories);
    return resultOf (userPresets.rewrite (userPreset->file, *preset));
}

PresetSaveResult PresetManager::resultOf (const UserPresetStore::WriteResult& written)
{
    switch (written.kind)
    {
        case UserPresetStore::WriteResult::Kind::written:
            // Only a written file changes the loaded preset.
            return adoptSavedPreset (written.file);
        case UserPresetStore::WriteResult::Kind::needsConfirmation:
            // The browser lists the file that now exists when it asks.
            rescanUserPresets();
            return PresetSaveResult::replaceQuestion();
        case UserPresetStore::WriteResult::Kind::failed:
            break;
    }

    // failed, and any kind not listed, end here with the store's error.
    return PresetSaveResult::failure ("The preset could not be written to " + written.file.getFullPathName() + ": " + written.error + ".");
}

PresetSaveResult PresetManager::adoptSavedPreset (const juce::File& savedFile)
{
    // The lock spans both the rescan and the choice of loaded preset, so no load runs in between.
    const auto hold = stateLoader.hold();
    retrieveUserPresets();

    // The parameters already are the saved preset's: it becomes the loaded one as it is, without
    // loading it again, which would clear the undo history and the kernel's signal state.
    const auto saved = std::find_if (presets.begin(), presets.end(), [&savedFile] (const auto& p)
                                     { return p->isUser() && p->file == savedFile; });

    if (saved != presets.end())
    {
        selectedPreset = saved->get();
        setLoadedPreset (selectedPreset);
        // The parameters equal the saved file, so the preset counts as unmodified.
        modified = false;
        refresh = true;
    }

    // Success even when the saved file was not found again after the rescan.
    return PresetSaveResult::success();
}

bool PresetManager::deletePreset (Preset* preset)
{
    if (preset == nullptr || ! preset->isUser())
        return false;

    // Nothing else changes when the file cannot be removed.
    if (! userPresets.remove (preset->file))
        return false;

    // Unstarred while the preset still exists; the rescan below deletes it.
    updateFavourites ([this, preset] (const juce::String& stored)
                      { return FavouritePresets::withMark (stored, *preset, false, presets); });
    {
        const auto hold = stateLoader.hold();
        // Both pointers are cleared before the rescan, so retrieveUserPresets finds no user file
        // to restore and the loaded name is "Default".
        selectedPreset = nullptr;
        setLoadedPreset (nullptr);
        refresh = true;
        retrieveUserPresets();
    }
    return true;
}

void PresetManager::rescanUserPresets()
{
    // The list's presets are what a host thread's program change or restore may be loading.
    const auto hold = stateLoader.hold();
    retrieveUserPresets();
}

//==============================================================================
juce::String PresetManager::saveFavoritePresets()
{
    // Stores the current marks, whatever text the settings held.
    auto text = FavouritePresets::toText (presets);
    return updateFavourites ([&text] (const juce::String&)
                             { return text; });
}

void PresetManager::retrieveFavoritePresets (juce::String text)
{
    // Remembered so that a failed later update can fall back to it.
    favouritesText = text;
    FavouritePresets::apply (text, presets);
}

juce::String PresetManager::storeFavourite (Preset* preset)
{
    if (preset == nullptr)
        return {};

    // The flag is read now, so what gets stored follows the preset's mark at the time of the call.
    const auto isFavourite = preset->favourite;
    return updateFavourites ([this, preset, isFavourite] (const juce::String& stored)
                             { return FavouritePresets::withMark (stored, *preset, isFavourite, presets); });
}

juce::String PresetManager::updateFavourites (const std::function<juce::String (const juce::String& stored)>& change)
{
    if (delegate == nullptr)
        return {};

    std::optional<juce::String> stored, written;
    // The callback records the text it read and the text it returns; both stay empty if the
    // delegate never calls it. If it reads A but saving B fails, the marks return to A; if it
    // never reads, to favouritesText.
    auto problem = delegate->updateFavourites ([&change, &stored, &written] (const juce::String& text)
                                               {
                                                   stored = text;
                                                   return *(written = change (text)); });

    // The marks follow what the settings file holds: a change that could not be saved is taken
    // back (the file's text where it could be read, else the favourites last read).
    if (problem.isEmpty() && written.has_value())
        retrieveFavoritePresets (*written);
    else
        retrieveFavoritePresets (stored.has_value() ? *stored : favouritesText);

    return problem;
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
    // With no preset, the name falls back to "Default".
    loadedPresetName = preset != nullptr ? preset->name : juce::String ("Default");
}

juce::String PresetManager::getLoadedPresetName()
{
    // Read under the loader's lock, which every caller of setLoadedPreset in this file also holds.
    const auto hold = stateLoader.hold();
    return loadedPresetName;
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
    // Called on the download's thread, so the list change is posted to the message thread, where
    // it runs under the loader's lock and is followed by a sort.
    juce::MessageManager::callAsync ([weakManager = selfReference, directory]
                                     {
                                         if (auto* manager = weakManager.get())
                                         {
                                             const auto hold = manager->stateLoader.hold();
                                             manager->factory.addDownloadedPresets (directory, manager->presets);
                                             manager->sortList();
                                         } });
}

void PresetManager::attachKernel (DSPKernel*)
{
}

// The target of applyExtras; in this class it ignores the preset, the state and the extras.
void PresetManager::didLoadPreset (Preset*, juce::ValueTree, const std::map<juce::String, juce::String>&)
{
}

juce::Image PresetManager::drawUserImage() const
{
    // A head and shoulders, drawn rather than stored: the picture of the user folder.
    constexpr int size = 128;
    // A 128 by 128 ARGB picture, cleared to transparent by true.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    // Head: a 48-pixel circle centred at x 64, spanning y 16 to 64.
    g.fillEllipse (40.0f, 16.0f, 48.0f, 48.0f);
    juce::Path shoulders;
    // Shoulders: 88 by 48 from y 72, rounded with radius 24 only at the two top corners.
    shoulders.addRoundedRectangle (20.0f, 72.0f, 88.0f, 48.0f, 24.0f, 24.0f, true, true, false, false);
    g.fillPath (shoulders);
    return image;
}
