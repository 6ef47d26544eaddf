#pragma once

#include "JUCEui/Preset/CategoryReader.h"
#include "JUCEui/Preset/FactoryPresetSource.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetBrowserFilter.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/Preset/PresetDirectoryDelegate.h"
#include "JUCEui/Preset/PresetManagerDelegate.h"
#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/PresetSaveResult.h"
#include "JUCEui/Preset/UserPresetStore.h"
#include "JUCEui/Preset/WholeStateLoader.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DSPKernel;

/** Owns every preset and preset folder of one plug-in instance: builds the lists from the factory
    presets (FactoryPresetSource), the user's preset files (UserPresetStore) and the built-in default
    preset; loads presets into the processor; saves and deletes user presets; keeps the favourites
    (FavouritePresets) and the browser's filter (PresetBrowserFilter); and tracks whether the
    parameters still match the loaded preset.

    Threads: everything runs on the message thread except parameterHasChanged() and reading the
    flags (any thread), sortPresets() (any thread; it acts on the message thread only),
    didFinishDownloadingPack() (download thread, which only posts the work to the message thread),
    and loading a listed preset with setPreset, getLoadedPreset(), getLoadedPresetName() and
    getSelectedPreset() (any thread but the audio thread: hosts change programs and restore states
    from threads of their own). Loads, host program changes and state restores go through the
    whole-state loader (getStateLoader), which also holds its lock while the lists change, so
    they never interleave with saves, deletions and rescans. The lists are changed on the message
    thread only; the background category reader works on file paths and hands its results to the
    message thread. */
class PresetManager : public PresetDirectoryDelegate
{
public:
    /** The embedded factory archive: its bytes and their number. */
    using PresetsBinData = FactoryPresetSource::ArchiveData;

    /** Factory presets from the embedded zip `archive`. `extension` is the preset file extension
        without the dot; `defaultPresetName` the preset init loads (empty for none). */
    PresetManager (std::string extension, PresetsBinData archive, std::string defaultPresetName, std::unique_ptr<PresetParser> parser);

    /** Factory presets from the resources folder. */
    PresetManager (std::string extension, std::string defaultPresetName, std::unique_ptr<PresetParser> parser);

    /** No factory presets. */
    PresetManager();

    /** Stops the category reader, cancels downloads and deletes presets and folders. */
    ~PresetManager() override;

    //==============================================================================
    /** Builds the folder and preset lists, loads the default preset and starts the category reader.
        `defaultState` is the parameter-tree state with every parameter at its default. */
    void init (PresetManagerDelegate* managerDelegate, DSPKernel* kernel, juce::ValueTree defaultState);

    /** Loads a preset's values through the delegate on top of the default state, clears `modified`
        and makes it the loaded and selected preset. Returns false for no preset or for the preset
        already loaded (which is only selected, so modified values are kept). When the preset's file
        can no longer be read safely (see XmlInput) or is no preset, it changes no value, the
        selection stays where it was and getLoadError() says why. It is the latest change of the
        whole state (see WholeStateLoader). Any thread but the audio thread, for a preset that
        stays listed (a factory preset) when not on the message thread. */
    bool setPreset (Preset* preset);

    /** Why the last setPreset (Preset*) loaded nothing from a preset file, as a sentence for the
        user; empty after a load. Message thread. */
    const juce::String& getLoadError() const noexcept { return loadError; }

    /** Selects the preset `name` means by PresetNameMatch::pick (a factory name also as older
        versions stored it under a Turkish locale) and, when `load` is true, loads it; when false it only becomes the
        loaded preset, without touching any parameter. Returns false when there is no such preset.
        Any thread but the audio thread. */
    bool setPreset (juce::String name, bool load);

    /** The presets, in list order, that pass the browser's filter. */
    std::vector<Preset*> filterPresets() const;

    /** Save as: writes the current parameters, with `categories`, as the user preset `name` and
        makes it the loaded and selected preset without loading it again: the parameters, the undo
        history and the kernel stay as they are, `modified` is cleared. The listed user preset that
        `name` means (UserPresetStore::replacedBy: the same name in any letter case or
        normalisation) is replaced, in its own file, only when `replaceConfirmed` says the user
        agreed to replace it and it is still the file the user was shown or asked about
        (UserPresetStore::write); otherwise nothing is written, the user folders are read again and
        the result asks the question (PresetSaveResult::mustAskToReplace), after which the caller
        saves again with `replaceConfirmed`. A new file is named as typed, without the white space
        around it. Refuses, writing nothing, names that PresetNameRules rejects; the file is written
        atomically, and legacy files of the same name are removed afterwards. A failure carries the
        sentence to show the user, with the system's reason. Message thread. */
    PresetSaveResult savePresetAs (const juce::String& name, const std::vector<juce::String>& categories, bool replaceConfirmed = false);

    /** Save: writes the current parameters over the user preset's own file (its categories) and
        touches no other file; keeps it loaded and selected, clearing `modified`, without loading it
        again. Refuses a preset that is not a user preset. Message thread. */
    PresetSaveResult savePreset (Preset* userPreset);

    /** Whether the loaded preset is a user preset, which is when saving over it and deleting it
        make sense. Message thread. */
    bool isUserPresetLoaded() const
    {
        const auto* loaded = loadedPreset.load();
        return loaded != nullptr && loaded->isUser();
    }

    /** The preset file extension, without the dot. */
    const juce::String& getPresetExtension() const noexcept { return userPresets.getExtension(); }

    /** The user preset file for `name`, created empty when missing, after removing a legacy file of
        that name. An empty File when the name is refused or the folder is missing. */
    juce::File createPresetFile (juce::String name);

    /** Deletes a user preset's own file (UserPresetStore::remove); then rescans, leaves no preset
        loaded or selected (the header is asked to redraw the name) and removes the preset's
        favourite mark from the settings file (a read-modify-write, like storeFavourite). Returns
        false, changing nothing, for a preset that is not a user preset or whose file cannot be
        deleted. Message thread. */
    bool deletePreset (Preset* preset);

    /** Reads the user folders again, so files added, changed or removed by someone else show; the
        loaded and selected presets stay as they were where their files are still listed. Message
        thread. */
    void rescanUserPresets();

    /** Stores the favourites text of every preset marked in memory (FavouritePresets), replacing
        what the settings file holds. Returns why it could not be saved; empty when it was. */
    juce::String saveFavoritePresets();

    /** Marks exactly the presets named in a favourites text as favourites, and keeps the text for
        storeFavourite's read-modify-write. */
    void retrieveFavoritePresets (juce::String text);

    /** Writes the favourite mark just set on `preset` (Preset::setIsFavorite) to the settings file
        as a read-modify-write: re-reads the favourites through the delegate, so that marks set by
        another instance sharing the file are seen, changes only this preset's line and writes the
        result back, as one step under the settings file's lock. Every other instance's stars
        survive. A mark that could not be saved is taken back, so the presets show what the file
        holds; the result says why, empty when it was saved. Message thread. */
    juce::String storeFavourite (Preset* preset);

    /** Finishes a pending sort. Only acts on the message thread: the manager sorts its lists
        itself after every change, so a call from the audio thread has nothing left to do and must
        not touch the lists or the settings file. */
    void sortPresets();

    /** Marks the parameters as changed since the last load. Any thread. */
    void parameterHasChanged();

    /** Forwards to the parser's hook. */
    void getExtraStateInformation (juce::ValueTree* state);

    /** Forwards to the parser's hook. */
    void setExtraStateInformation (juce::XmlElement* state);

    /** The picture of the user folder. */
    juce::Image drawUserImage() const;

    /** Download thread: posts the adding of the folder's downloaded presets to the message thread. */
    void didFinishDownloadingPack (PresetDirectory* directory) override;

    //==============================================================================
    /** Hook: called by init with the kernel. */
    virtual void attachKernel (DSPKernel* kernel);

    /** Hook: called after a preset's values were loaded. */
    virtual void didLoadPreset (Preset* preset, juce::ValueTree state, const std::map<juce::String, juce::String>& extraItems);

    //==============================================================================
    /** All presets, in list order (the default preset first once init has run). */
    const std::vector<std::unique_ptr<Preset>>& getPresets() const { return presets; }

    /** All folders ("ALL", "USER", "FAVOURITES", then factory and pack folders by name after init). */
    const std::vector<std::unique_ptr<PresetDirectory>>& getDirectories() const { return directories; }

    /** The user presets folder. */
    PresetDirectory* getUserDirectory() const { return userDirectory; }

    /** The preset whose values were last loaded, or null. Any thread but the audio thread. */
    Preset* getLoadedPreset() const { return loadedPreset; }

    /** The name the host state stores for the loaded preset ("Default" when none is loaded), or
        the name of the state restored last when it names no listed preset. Any thread but the
        audio thread: hosts save their projects from threads of their own. */
    juce::String getLoadedPresetName();

    /** The preset most recently asked for, or null. Any thread but the audio thread. */
    Preset* getSelectedPreset() const { return selectedPreset; }

    /** The one owner of the changes that replace the whole state: preset loads here, host program
        changes and state restores in the processor. */
    WholeStateLoader& getStateLoader() noexcept { return stateLoader; }

    /** Whether the category reader is still reading. */
    bool isReadingCategories() const { return categoryReader.isRunning(); }

    //==============================================================================
    /** Parameters changed since the last load. */
    std::atomic<bool> modified{false};
    /** The header must redraw the preset name; cleared by the header. */
    std::atomic<bool> refresh{true};
    /** The preset list changed; cleared by the editor once it has rebuilt its list. */
    std::atomic<bool> listUpdated{false};
    /** The preset list must be sorted. */
    std::atomic<bool> needsSort{true};

    /** What the browser shows. */
    PresetBrowserFilter browserFilter;

private:
    // The loader puts whole states in place: it writes the loaded preset, its name and the flags.
    friend class WholeStateLoader;

    PresetManager (FactoryPresetSource::Kind source, std::string extension, PresetsBinData archive, std::string defaultPresetName, std::unique_ptr<PresetParser> parser);

    void sortPresetsAfterRetrieving();
    void retrieveUserPresets();
    void createUserPresetFromFile (const juce::File& file, const juce::String& name);
    void sortList();
    void startCategoryReader();
    void applyCategories (const juce::File& file, juce::Time modified, const std::vector<juce::String>& categories);
    juce::ValueTree stateForPreset (Preset* preset, std::map<juce::String, juce::String>& extraItems);
    /** The whole state that loading `preset` puts in place; nothing when its file cannot be loaded
        (getLoadError says why). */
    std::optional<WholeStateLoader::WholeState> wholeStateOf (Preset* preset);
    /** The listed preset `name` means (PresetNameMatch::pick; a factory name also as older
        versions stored it under a Turkish locale), or null. Holding the loader's lock. */
    Preset* findPreset (const juce::String& name) const;
    void setUpUserDirectory();
    void setLoadedPreset (Preset* preset);
    /** What a write of the user preset store means for the user: the saved preset adopted, the
        question to ask, or the sentence that says why nothing was written. */
    PresetSaveResult resultOf (const UserPresetStore::WriteResult& written);
    /** Makes the user preset just written to `file` the loaded and selected one, as it is. */
    PresetSaveResult adoptSavedPreset (const juce::File& file);
    /** A read-modify-write of the stored favourites text through the delegate; the presets are
        marked from the text written. Returns why it could not be saved. */
    juce::String updateFavourites (const std::function<juce::String (const juce::String& stored)>& change);

    PresetDirectory* userDirectory = nullptr;
    std::vector<std::unique_ptr<PresetDirectory>> directories;
    std::vector<std::unique_ptr<Preset>> presets;
    // Written by loads on host threads while the editor reads them on the message thread.
    std::atomic<Preset*> loadedPreset{nullptr};
    std::atomic<Preset*> selectedPreset{nullptr};
    // Written and read holding the loader's lock: hosts save and restore states on their own threads.
    juce::String loadedPresetName{"Default"};
    std::unique_ptr<PresetParser> parser;
    FactoryPresetSource factory;
    UserPresetStore userPresets;
    PresetManagerDelegate* delegate = nullptr;
    juce::ValueTree defaultState;
    juce::String defaultPresetName;
    // The favourites text last read from the settings file.
    juce::String favouritesText;
    juce::String loadError;
    CategoryReader categoryReader;
    WholeStateLoader stateLoader{*this};
    juce::WeakReference<PresetManager> selfReference;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
