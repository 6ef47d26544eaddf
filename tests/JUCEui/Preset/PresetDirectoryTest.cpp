/*
 * Tests how PresetDirectory names and orders folders, where a pack's downloaded content goes, and
 * how ResourcesManager finds the user folder and the shared resources folder. A directory made
 * from a folder on disk becomes a pack named after it in capitals. Built-in folders take fixed
 * names. Each test clears the test data root, under which the documents and shared folders are
 * expected.
 */
#include "JUCEui/Preset/PresetDirectory.h"

#include "JUCEui/Preset/ResourcesManager.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

class PresetDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override { TestDataRoot::clear(); }
};

TEST_F (PresetDirectoryTest, BuiltInFoldersHaveFixedNamesAndSortBeforePacksByName)
{
    // Only the folder's name is used; the folder itself is never created.
    const auto packsFolder = TestDataRoot::get().getChildFile ("Ambient Pads");
    // A built-in type ignores the name it is given: this one is listed as "ALL".
    PresetDirectory all (PackInfo::allPresets, "ignored");
    PresetDirectory user (PackInfo::user, {});
    PresetDirectory favourites (PackInfo::favourites, {});
    PresetDirectory factory (PackInfo::pack, "FACTORY");
    PresetDirectory onDisk (packsFolder);
    std::vector<PresetDirectory*> folders{&factory, &favourites, &onDisk, &user, &all};

    // Expected order: ALL, USER, FAVOURITES, then packs by name, so AMBIENT PADS sorts before
    // FACTORY.
    std::sort (folders.begin(), folders.end(), PresetDirectory::compareDirectories);

    EXPECT_EQ (onDisk.name, "AMBIENT PADS");
    EXPECT_EQ (onDisk.packInfo.type, PackInfo::pack);
    std::vector<juce::String> names;
    names.reserve (folders.size());

    for (auto* folder : folders)
        names.push_back (folder->name);

    EXPECT_EQ (names, (std::vector<juce::String>{"ALL", "USER", "FAVOURITES", "AMBIENT PADS", "FACTORY"}));
}

TEST_F (PresetDirectoryTest, WithoutPackageAddressThereIsNothingToDownloadAndNoFolderIsMade)
{
    const auto folderOnDisk = TestDataRoot::get().getChildFile ("Pack");
    folderOnDisk.createDirectory();
    PresetDirectory folder (folderOnDisk);

    // With no package URL there is no content path and the download cannot start; the Documents
    // check shows that asking for the path created no folder.
    EXPECT_TRUE (folder.downloadedContentPath().isEmpty());
    EXPECT_FALSE (folder.hasContentToDownload());
    EXPECT_FALSE (folder.startDownload());
    EXPECT_FALSE (TestDataRoot::get().getChildFile ("Documents").exists());
}

TEST_F (PresetDirectoryTest, DownloadedContentGoesToThePacksFolderUnderTheFolderName)
{
    PresetDirectory folder (TestDataRoot::get().getChildFile ("Ambient Pads"));
    folder.packInfo.packageUrl = juce::URL ("http://127.0.0.1:1/pads.zip");

    // The path is the Packs folder under the user's documents plus the directory's capitalised
    // name, and asking for it creates that folder.
    const auto expected = TestDataRoot::get().getChildFile ("Documents/KELMOR/Test Effect/Packs/AMBIENT PADS");
    EXPECT_EQ (folder.downloadedContentPath(), expected.getFullPathName());
    EXPECT_TRUE (expected.isDirectory());
    EXPECT_FALSE (folder.hasContentToDownload());
}

TEST_F (PresetDirectoryTest, AFolderNameThatLeavesThePacksFolderHasNoContentPath)
{
    // A name of "../.." would resolve above the Packs folder, so no path is given even though a
    // package URL is set.
    PresetDirectory folder (PackInfo::pack, "../..");
    folder.packInfo.packageUrl = juce::URL ("http://127.0.0.1:1/x.zip");

    EXPECT_TRUE (folder.downloadedContentPath().isEmpty());
}

TEST_F (PresetDirectoryTest, TheUserFolderIsCreatedAndTheResourceFolderOnlyRead)
{
    // An empty subfolder name gives the user folder itself, which the call creates.
    const auto user = ResourcesManager::getUserDirectory ({});
    const auto resourcesOnDisk = TestDataRoot::get().getChildFile ("Shared/KELMOR/Test Effect/Presets");

    EXPECT_EQ (user, TestDataRoot::get().getChildFile ("Documents/KELMOR/Test Effect"));
    EXPECT_TRUE (user.isDirectory());

    // The folder for every user is installed by a package or an administrator, never made by the
    // plug-in: a plug-in run as root would otherwise leave it behind under /usr/share.
    resourcesOnDisk.getParentDirectory().deleteRecursively();
    // The lookup of the shared folder never creates it: while it is missing the result is an empty
    // File, and once made it is returned.
    EXPECT_EQ (ResourcesManager::getResourcesDirectory ("Presets"), juce::File());
    EXPECT_FALSE (resourcesOnDisk.getParentDirectory().exists());
    ASSERT_TRUE (resourcesOnDisk.createDirectory().wasOk());
    EXPECT_EQ (ResourcesManager::getResourcesDirectory ("Presets"), resourcesOnDisk);

    // A file where a folder should be makes the path empty.
    TestDataRoot::get().getChildFile ("Documents/KELMOR/Test Effect/Presets").create();
    EXPECT_EQ (ResourcesManager::getUserDirectory ("Presets"), juce::File());
}
