#pragma once

#include <juce_core/juce_core.h>

/** The Standalone application's settings file: JUCE's properties file with the audio setup, the
    window's position and the plug-in's state ("filterState", a state blob in JUCE's MemoryBlock
    text). JUCE reads it at start without checks: a damaged state text would make it throw, and
    a file it cannot read would be overwritten at the next save. So the file is checked first and
    a damaged one is kept aside, never lost. Message thread. */
class StandaloneSettingsFile
{
public:
    /** What checkBeforeUse found and did. */
    struct Check
    {
        /** Whether JUCE may read and write the file now (also when it does not exist yet). */
        bool usable = true;

        /** What was wrong and what was done, as a sentence for the user; empty when nothing was. */
        juce::String message;
    };

    /** "<product name>.settings" in the settings folder (StorageLocations), where JUCE's
        Standalone keeps it: "~/.config/KELMOR Wavolo EQ.settings". */
    static juce::File getFile();

    /** Checks `file` before JUCE reads it:
        - one that cannot be read safely (not a regular file, larger than 8 MB, not an XML document
          that XmlInput accepts, not a properties file) is moved aside to "<name>.damaged";
        - one whose saved state is damaged (text JUCE cannot decode safely, or a blob that is not
          a state) is copied aside to "<name>.damaged", and the state is removed from the file,
          so the plug-in starts with its defaults and keeps the audio setup.
        A name already taken gets a number ("<name>(2).damaged"). A damaged file that cannot be
        kept aside is left as it is and not used. */
    static Check checkBeforeUse (const juce::File& file);

    /** Moves `file` aside to "<name>.damaged" (numbered when taken), saying `why` it was. When it
        cannot be moved, it is left as it is and not used. */
    static Check moveAside (const juce::File& file, const juce::String& why);
};
