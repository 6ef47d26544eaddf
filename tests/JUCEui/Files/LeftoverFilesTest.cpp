#include "JUCEui/Files/LeftoverFiles.h"

#include "JUCEui/Files/AtomicFileWriter.h"
#include "JUCEui/Preset/UserPresetStore.h"
#include "JUCEui/Processors/AppProperties.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
/** A file left in a folder, its age, and whether the next start clears it. */
struct Leftover
{
    const char* fileName;
    bool isOld;
    bool isCleared;
};

// The settings file of the tests' product is "Test Effect.settings".
const Leftover settingsFolderFiles[] = {
    {".wavolo-0123456789abcdef.tmp", true, true},
    {"Test Effect_temp1a2b3c4d.settings", true, true},
    {"Test Effect_temp1a2b3c4d_tempffff0000.settings", true, true},
    {"Test Effect_temp00c0ffee.settings", false, false},
    {".wavolo-0123456789abcdef.tmp.keep", true, false},
    {"Test Effect_tempzz.settings", true, false},
    {"Other_temp1a2b3c4d.settings", true, false},
    {"Test Effect.settings.damaged", true, false},
};

const Leftover presetFolderFiles[] = {
    {".wavolo-fedcba9876543210.tmp", true, true},
    {".wavolo-00000000000000ff.tmp", false, false},
    {".Mine.eq3prs.1f2e3d4c5b6a7988.tmp", true, true},
    {".Mine.eq3prs.abc.tmp", true, true},
    {".Mine.eq3prs", true, false},
    {"Mine.eq3prs.1f2e3d4c5b6a7988.tmp", true, false},
    {".Mine.txt.1f2e3d4c5b6a7988.tmp", true, false},
    {".wavolo-xyz.tmp", true, false},
    {"Mine.eq3prs", true, false},
};

/** Creates each file in `folder`, aged as asked. */
void leave (const juce::File& folder, const Leftover* files, size_t count)
{
    folder.createDirectory();

    for (size_t i = 0; i < count; ++i)
    {
        const auto file = folder.getChildFile (files[i].fileName);
        file.replaceWithText ("left");
        const auto age = files[i].isOld ? juce::RelativeTime::minutes (2) : juce::RelativeTime::seconds (5);
        file.setLastModificationTime (juce::Time::getCurrentTime() - age);
    }
}

void expectCleared (const juce::File& folder, const Leftover* files, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ (folder.getChildFile (files[i].fileName).existsAsFile(), ! files[i].isCleared) << files[i].fileName;
}
} // namespace

// At the next start, the temporary files a killed save, star or quit left are cleared: only names
// the plug-in (or JUCE for it) makes, matched exactly, and only those a minute old.
TEST (LeftoverFilesTest, TheNextStartClearsOnlyOldTemporaryFilesOfItsOwnNames)
{
    TestDataRoot::clear();
    UserPresetStore store ("eq3prs");
    const auto presetsFolder = store.presetsFolder();
    const auto settingsFolder = AppProperties().getFile().getParentDirectory();

    leave (presetsFolder, presetFolderFiles, std::size (presetFolderFiles));
    leave (store.legacyFolder(), presetFolderFiles, std::size (presetFolderFiles));
    leave (settingsFolder, settingsFolderFiles, std::size (settingsFolderFiles));

    store.clearLeftovers();
    const AppProperties restarted;

    expectCleared (presetsFolder, presetFolderFiles, std::size (presetFolderFiles));
    expectCleared (store.legacyFolder(), presetFolderFiles, std::size (presetFolderFiles));
    expectCleared (settingsFolder, settingsFolderFiles, std::size (settingsFolderFiles));
}
