/*
 * Checks every entry of a pack archive before extracting any, so a single symbolic link or
 * escaping path refuses the whole archive.
 */
#include "JUCEui/Preset/PackUnpacker.h"

juce::Result PackUnpacker::unpack (const juce::File& zipFile, const juce::File& destination)
{
    juce::ZipFile archive (zipFile);

    if (archive.getNumEntries() == 0)
        return juce::Result::fail ("The pack archive " + zipFile.getFullPathName() + " is not a zip file or is empty");

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);
        // Backslashes become slashes so that a path such as "..\x" is checked as "../x", which
        // getChildFile resolves outside destination.
        const auto path = entry->filename.replaceCharacter ('\\', '/');

        if (entry->isSymbolicLink)
            return juce::Result::fail ("The pack archive holds a symbolic link: " + path);

        if (juce::File::isAbsolutePath (path) || ! destination.getChildFile (path).isAChildOf (destination))
            return juce::Result::fail ("The pack archive holds an entry outside its folder: " + path);
    }

    // Reached only when all entries passed; true asks JUCE to overwrite existing files.
    return archive.uncompressTo (destination, true);
}
