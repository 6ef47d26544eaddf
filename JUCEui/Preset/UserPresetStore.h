#pragma once

#include "JUCEui/Files/FileIdentity.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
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

    /** What a write of a preset file came to. */
    struct WriteResult
    {
        enum class Kind
        {
            written,
            /** Save as would replace a file the user has not agreed to replace as it is now: one
                that appeared, or changed, since the list was read or the question was asked. */
            needsConfirmation,
            failed
        };

        Kind kind = Kind::failed;
        /** The file written, or the one whose replacement needs the user's agreement. */
        juce::File file;
        /** Why nothing was written (the system's reason); empty otherwise. */
        juce::String error;
    };

    /** Preset files end in "." + `extension`. */
    explicit UserPresetStore (juce::String extension);

    /** The preset file extension, without the dot. */
    [[nodiscard]] const juce::String& getExtension() const noexcept { return extension; }

    /** Every user preset file: those of the Presets folder, then the legacy files whose names it
        does not hold in any letter case, each sorted by file. A name is the file's name in upper
        case, or as typed where several files of the Presets folder differ only in case. Remembers
        each file as it is now: the files the user is shown, which save as may replace once the
        user agreed (write). */
    std::vector<Entry> scan();

    /** The file of the user preset `name` (without the white space around it); an empty File when
        the name is refused or the folder is missing. */
    juce::File fileFor (const juce::String& name) const;

    /** The file of `name`, created empty when missing, after removing a legacy file of that name;
        an empty File when the name is refused or the file cannot be created. */
    juce::File createFile (const juce::String& name) const;

    /** The file that save as `name` replaces (see write), if there is one now. */
    juce::File fileReplacedBy (const juce::String& name) const;

    /** Save as: writes `preset` as the file of `name`, atomically, then removes the legacy file of
        that name. It replaces a preset (fileReplacedBy: the file of that name, or the one file of
        that name in another letter case when `name`'s own does not exist, or the legacy file) only
        when `replaceConfirmed` says the user agreed and that file is still as the user was shown
        it (at the last scan or the last needsConfirmation); otherwise nothing is written and the
        result asks for the user's agreement, remembering the file as it is now. The check is made
        as the file is written (AtomicFileWriter), so a file that another instance creates at the
        same moment is never replaced unasked. No other file is touched. */
    WriteResult write (const juce::String& name, const juce::XmlElement& preset, bool replaceConfirmed);

    /** Save: writes `preset` over the user preset file `presetFile`, atomically, and touches no
        other file. A legacy file moves into the Presets folder under its own name. The result's
        file is the file written; it fails when `presetFile` is no user preset file. */
    WriteResult rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const;

    /** Deletes the temporary files that a save killed midway left in the user folders (see
        LeftoverFiles). */
    void clearLeftovers() const;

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

    /** Remembers `file` as it is now, as the version the user is shown or asked about. */
    void remember (const juce::File& file);

    juce::String extension;
    /** The user preset files as the user was last shown them or asked about them. */
    std::map<juce::File, FileIdentity> shownFiles;
};
