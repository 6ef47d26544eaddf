#pragma once

#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/Preset/PresetDirectoryDelegate.h"
#include "JUCEui/Preset/PresetParser.h"

#include <memory>
#include <vector>

/** The factory presets: where they come from and reading them into the preset lists. They come from
    a zip archive embedded in the program (a folder per pack, each with its presets, packInfo.plist
    and packImage.png) or from the pack folders below the resources folder's "Presets", which may
    also hold presets downloaded into the user's Packs folder. Message thread. */
class FactoryPresetSource
{
public:
    /** The embedded archive: its bytes and their number. */
    struct ArchiveData
    {
        const void* data = nullptr;
        int size = 0;
    };

    /** Where the factory presets come from. */
    enum Kind
    {
        noFactorySource = 0,
        factoryArchive = 3, ///< a zip archive embedded in the program
        resourcesFolder = 4 ///< the folders below the resources folder's "Presets"
    };

    /** Presets of `kind` (from `archive` for an archive), in files ending in "." + `extension`,
        whose pack descriptions `parser` reads. */
    FactoryPresetSource (Kind kind, ArchiveData archive, juce::String extension, PresetParser& parser);

    /** Appends the factory folders and their presets to the lists; each folder reports finished
        downloads to `folderDelegate`. */
    void load (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets, PresetDirectoryDelegate* folderDelegate);

    /** The text of entry `index` of the archive; empty when there is none or it cannot be read. */
    juce::String archiveEntryText (int index) const;

    /** Appends the presets downloaded into `folder` that `presets` does not list yet. */
    void addDownloadedPresets (PresetDirectory* folder, std::vector<std::unique_ptr<Preset>>& presets) const;

private:
    void loadArchive (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets, PresetDirectoryDelegate* folderDelegate);
    void loadResourcesFolder (std::vector<std::unique_ptr<PresetDirectory>>& directories, std::vector<std::unique_ptr<Preset>>& presets,
                              PresetDirectoryDelegate* folderDelegate);
    /** The preset of a file in `folder`, or null when the file cannot be read safely (see XmlInput). */
    static std::unique_ptr<Preset> presetFromFile (const juce::File& file, PresetDirectory* folder);

    Kind kind;
    ArchiveData archiveData;
    std::unique_ptr<juce::ZipFile> archive;
    juce::String extension;
    PresetParser& parser;
};
