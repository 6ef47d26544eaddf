#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The user's preset files: the "Presets" folder of the user folder, and older user presets kept
    directly in the user folder (legacy files), which a file of the same name in the Presets folder
    hides. Names follow PresetNameRules; files keep the name as typed, while the preset lists hold
    it in upper case. Files whose names differ only in letter case (which a file system that tells
    case apart can hold) are distinct presets: the lists hold each of them by its name as typed, so
    they can be told apart and each is saved to its own file. Message thread. */
class UserPresetStore
{
public:
    /** A user preset file and the name the lists hold for it. */
    struct Entry
    {
        juce::File file;
        juce::String name;
    };

    /** Preset files end in "." + `extension`. */
    explicit UserPresetStore (juce::String extension);

    /** The preset file extension, without the dot. */
    [[nodiscard]] const juce::String& getExtension() const noexcept { return extension; }

    /** Every user preset file: those of the Presets folder, then the legacy files whose names it
        does not hold in any letter case, each sorted by file. A name is the file's name in upper
        case, or as typed where several files of the Presets folder differ only in case. */
    std::vector<Entry> scan() const;

    /** The file of the user preset `name` (without the white space around it); an empty File when
        the name is refused or the folder is missing. */
    juce::File fileFor (const juce::String& name) const;

    /** The file of `name`, created empty when missing, after removing a legacy file of that name;
        an empty File when the name is refused or the file cannot be created. */
    juce::File createFile (const juce::String& name) const;

    /** Save as: writes `preset` as the file of `name`, replacing it atomically, then removes the
        legacy file of that name and the one preset it replaces in the lists: the file of another
        letter case when it is the only one of that name and `name`'s own file did not exist. No
        other file is touched. False, writing nothing, when the name is refused or the write fails. */
    bool write (const juce::String& name, const juce::XmlElement& preset) const;

    /** Save: writes `preset` over the user preset file `presetFile`, atomically, and touches no
        other file. A legacy file moves into the Presets folder under its own name. Returns the file
        written; an empty File when the write fails or `presetFile` is no user preset file. */
    juce::File rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const;

    /** Deletes the file of the user preset listed as `presetName`, found by name ignoring case
        (`presetFile` when several match), and the legacy file of that name. False, changing
        nothing, when the Presets folder holds no such file or it cannot be deleted. */
    bool remove (const juce::String& presetName, const juce::File& presetFile) const;

    /** The Presets folder, created when missing; an empty File when it cannot be. */
    juce::File presetsFolder() const;

    /** The user folder, where legacy files live; an empty File when it cannot be created. */
    juce::File legacyFolder() const;

private:
    /** The preset files directly in `folder`, sorted; none for an empty File. */
    juce::Array<juce::File> presetFilesIn (const juce::File& folder) const;

    /** The files of `folder` named `fileName` ignoring case, except `except`. */
    static juce::Array<juce::File> filesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except);

    juce::String extension;
};
