#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The user's preset files: the "Presets" folder of the user folder, and older user presets kept
    directly in the user folder (legacy files), which a file of the same name in the Presets folder
    hides. Names follow PresetNameRules; files keep the name as typed, while the preset lists hold
    it in upper case. Message thread. */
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
        does not hold, each sorted by file. */
    std::vector<Entry> scan() const;

    /** The file of the user preset `name`; an empty File when the name is refused or the folder is
        missing. */
    juce::File fileFor (const juce::String& name) const;

    /** The file of `name`, created empty when missing, after removing a legacy file of that name;
        an empty File when the name is refused or the file cannot be created. */
    juce::File createFile (const juce::String& name) const;

    /** Writes `preset` as the file of `name`, replacing it atomically, then removes the legacy file
        and other-case files of that name. False, writing nothing, when the name is refused or the
        write fails. */
    bool write (const juce::String& name, const juce::XmlElement& preset) const;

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

    /** Deletes the files of `folder` named `fileName` ignoring case, except `except`. */
    static void removeFilesNamedLike (const juce::File& folder, const juce::String& fileName, const juce::File& except);

    juce::String extension;
};
