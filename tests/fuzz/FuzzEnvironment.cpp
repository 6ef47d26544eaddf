#include "FuzzEnvironment.h"

#include "JUCEui/Files/StorageLocations.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
juce::File root;

// JUCE's singletons are left to the end of the process: by the time exit handlers run, the
// static list that would delete them may be gone already.
void removeDataRoot()
{
    root.deleteRecursively();
}
} // namespace

void FuzzEnvironment::install()
{
    if (root != juce::File())
        return;

    root = juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile ("WavoloFuzz-" + juce::String (static_cast<int> (getpid())));
    root.createDirectory();
    setenv (StorageLocations::rootVariable, root.getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", root.getChildFile ("Home").getFullPathName().toRawUTF8(), 1);

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    std::atexit (removeDataRoot);
}
