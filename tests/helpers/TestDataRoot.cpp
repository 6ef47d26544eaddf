/*
 * Keeps one scratch folder per process in a file-scope File: install() creates it under the system
 * temporary folder and exports its path to the environment, and get(), clear() and remove() all
 * work on the folder that install() set.
 */
#include "helpers/TestDataRoot.h"

#include "JUCEui/Files/StorageLocations.h"

#include <cstdlib>

namespace
{
juce::File root;
}

void TestDataRoot::install()
{
    // The process id keeps parallel test processes apart.
    root = juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile ("WavoloTests-" + juce::String (static_cast<int> (getpid())) + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()));
    root.createDirectory();
    // Set before JUCE or a test starts a thread.
    setenv (StorageLocations::rootVariable, root.getFullPathName().toRawUTF8(), 1); // NOLINT(concurrency-mt-unsafe)
    // HOME points at a Home child that install() does not create, and clear() wipes it along with
    // everything else below the folder.
    setenv ("HOME", root.getChildFile ("Home").getFullPathName().toRawUTF8(), 1);   // NOLINT(concurrency-mt-unsafe)
}

juce::File TestDataRoot::get()
{
    return root;
}

void TestDataRoot::clear()
{
    // Lists only the top-level entries and deletes each one, recursing into folders, so the folder
    // itself stays and only top-level hidden entries survive.
    for (const auto& entry : root.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"))
        entry.isDirectory() ? entry.deleteRecursively() : entry.deleteFile();
}

void TestDataRoot::remove()
{
    root.deleteRecursively();
}
