#pragma once

#include "JUCEui/Files/FileVersion.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

/** The user's preset files: the "Presets" folder of the user folder, and older user presets kept
    directly in the user folder (legacy files), which a file of the same name in the Presets folder
    hides. Names follow PresetNameRules; files keep the name as typed.

    A preset is its file. Two files whose names are the same name (TextRules::sameName: equal after
    normalisation and case folding, like "Case" and "case"), which a file system that tells them
    apart can hold, are two presets, each read, saved, starred and deleted through its own file.
    The lists hold a name in capitals (TextRules::toUpperCase); names shared by several files are
    held as typed, normalised, instead. Files whose names are equal even as typed once normalised
    ("Café" composed and decomposed, the ohm sign and omega), which no row could tell apart, are
    listed once, like a legacy file behind a Presets folder file: the one named in normal form, or
    the first; another shows when that one is deleted. Message thread. */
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

    /** Every readable user preset file (XmlInput::isReadableDocument): those of the Presets folder,
        then the legacy files whose names it does not hold, each sorted by file, named as the lists
        hold them. Remembers each file as it is now: the files the user is shown, which save as may
        replace once the user agreed (write). */
    std::vector<Entry> scan();

    /** The file SAVE AS of `name` replaces: the file of the listed user preset `name` means by
        PresetNameMatch::pick; an empty File when it means none, and SAVE AS makes a new file. */
    juce::File replacedBy (const juce::String& name) const;

    /** The new file of the user preset `name` (without the white space around it); an empty File
        when the name is refused or the folder is missing. */
    juce::File fileFor (const juce::String& name) const;

    /** The file of `name`, created empty when missing, after removing a legacy file of that name;
        an empty File when the name is refused or the file cannot be created. */
    juce::File createFile (const juce::String& name) const;

    /** Save as: writes `preset` as a file named as typed (without the white space around it),
        atomically, and then removes the file it replaces, replacedBy (`name`), and the legacy
        files of that name, so that one file of that name is left where there was one. Where a file
        of exactly the typed name is another listed preset, the replaced preset keeps its own file
        name instead. It replaces a preset only when `replaceConfirmed` says the user agreed and that
        file is still as the user was shown it (at the last scan or the last needsConfirmation);
        otherwise nothing is written and the result asks for the user's agreement, remembering the
        file as it is now. The check is made as the file is written (AtomicFileWriter), so a file
        that another instance creates at the same moment is never replaced unasked. */
    WriteResult write (const juce::String& name, const juce::XmlElement& preset, bool replaceConfirmed);

    /** Save: writes `preset` over the user preset file `presetFile`, atomically, and touches no
        other file. A legacy file moves into the Presets folder under its own name. The result's
        file is the file written; it fails when `presetFile` is no user preset file. */
    WriteResult rewrite (const juce::File& presetFile, const juce::XmlElement& preset) const;

    /** Deletes the temporary files that a save killed midway left in the user folders (see
        LeftoverFiles). */
    void clearLeftovers() const;

    /** Deletes the user preset file `presetFile` and, when no other file of the Presets folder has
        its name, the legacy files of that name, which would otherwise show in its place. False,
        changing nothing, when it is no user preset file or cannot be deleted. */
    bool remove (const juce::File& presetFile) const;

    /** The Presets folder, created when missing; an empty File when it cannot be. */
    juce::File presetsFolder() const;

    /** The user folder, where legacy files live; an empty File when it cannot be created. */
    juce::File legacyFolder() const;

private:
    /** The readable preset files directly in `folder`, sorted; none for an empty File. */
    juce::Array<juce::File> presetFilesIn (const juce::File& folder) const;

    /** The entries scan lists, without remembering them. */
    std::vector<Entry> listed() const;

    /** The preset files of `folder` whose names are the same name as `file`'s, except `file`. */
    juce::Array<juce::File> sameNamedFiles (const juce::File& folder, const juce::File& file) const;

    /** Remembers `file` as it is now, as the version the user is shown or asked about. */
    void remember (const juce::File& file);

    juce::String extension;
    /** The user preset files as the user was last shown them or asked about them. */
    std::map<juce::File, FileVersion> shownFiles;
};
