/*
 * Runs PresetManager against one pack folder in the shared presets location that holds a preset, a
 * text file and a picture, and optionally a packInfo.plist naming a package URL. The fixture
 * starts the manager and takes the last listed directory as the pack. It can serve a zip from a
 * local HTTP server, start the pack's download, and pump the message loop until the manager flags
 * its list as updated. The tests cover listing, the background category reader, skipping
 * unreadable files, and unpacking downloads into the user's Packs folder. A new manager lists that
 * content again, unless the archive was refused.
 */
#include "JUCEui/Preset/PresetManager.h"

#include "helpers/FakePresetManagerDelegate.h"
#include "helpers/LocalHttpServer.h"
#include "helpers/MessageLoop.h"
#include "helpers/TestDataRoot.h"
#include "helpers/TestZip.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Builds a minimal plist preset with one category and Gain at -6; the first test reads both back,
// the gain only after loading the preset.
juce::String presetText (const juce::String& category)
{
    return "<plist version=\"1.0\"><dict><key>Categories</key><array><string>" + category + "</string></array><key>Gain</key><real>-6</real></dict></plist>";
}
} // namespace

/** Factory presets from pack folders in the shared resources folder, and pack downloads. */
class PresetManagerPacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDataRoot::clear();
        packFolder.createDirectory();
        packFolder.getChildFile ("Warm Pad.eq3prs").replaceWithText (presetText ("ambient"));
        // The text file lacks the preset extension, so a listing of two presets means the default
        // plus Warm Pad.
        packFolder.getChildFile ("readme.txt").replaceWithText ("not a preset");
        // A 4x4 RGB picture saved as packImage.png gives the pack a valid image.
        juce::Image picture (juce::Image::RGB, 4, 4, true);
        juce::FileOutputStream pictureOut (packFolder.getChildFile ("packImage.png"));
        juce::PNGImageFormat().writeImageToStream (picture, pictureOut);
    }

    void writePackInfo (const juce::URL& packageUrl)
    {
        // The boolean key is what the first test reads back as isMakerPack, and PackageURL is what
        // makes the pack report content to download.
        packFolder.getChildFile ("packInfo.plist")
            .replaceWithText ("<plist version=\"1.0\"><dict><key>KelmorPack</key><true/>"
                              "<key>PackName</key><string>Ambient Pads</string>"
                              "<key>PackageURL</key><string>" +
                              packageUrl.toString (false) + "</string></dict></plist>");
    }

    void startManager()
    {
        manager = std::make_unique<PresetManager> ("eq3prs", "Default", std::make_unique<PresetParser>());
        delegate.manager = manager.get();
        manager->init (&delegate, nullptr, delegate.makeDefaultState());
        // Packs sort after the built-in folders and there is only one pack, so it is the last
        // directory.
        pack = manager->getDirectories().back().get();
    }

    /** Describes the pack with its package at `packageUrl` and starts the manager. */
    void startManagerWithPack (const juce::URL& packageUrl)
    {
        writePackInfo (packageUrl);
        startManager();
    }

    /** Starts the manager with the pack whose package `server` serves as `packageName`, and
        downloads it: succeeds once the manager's list was updated after the download. */
    ::testing::AssertionResult downloadPack (const LocalHttpServer& server, const char* packageName)
    {
        startManagerWithPack (server.getUrl (packageName));
        // Cleared before the download starts, so only an update made after it counts.
        manager->listUpdated = false;

        if (! pack->startDownload())
            return ::testing::AssertionFailure() << "the download did not start";

        // Waits at most 10000 ms, pumping the message loop so the manager's posted work can run.
        if (! MessageLoop::runUntil ([&]
                                     { return manager->listUpdated.load(); },
                                     10000))
            return ::testing::AssertionFailure() << "the list was not updated after the download";

        return ::testing::AssertionSuccess();
    }

    Preset* find (const juce::String& name) const
    {
        for (const auto& preset : manager->getPresets())
            if (preset->name == name)
                return preset.get();

        return nullptr;
    }

    juce::File packFolder = TestDataRoot::get().getChildFile ("Shared/KELMOR/Test Effect/Presets/Ambient Pads");
    juce::File downloadFolder = TestDataRoot::get().getChildFile ("Documents/KELMOR/Test Effect/Packs/AMBIENT PADS");
    TestEffectKernel kernel;
    FakePresetManagerDelegate delegate{*kernel.getParameters()};
    std::unique_ptr<PresetManager> manager;
    PresetDirectory* pack = nullptr;
};

TEST_F (PresetManagerPacksTest, ListsPackFoldersWithDescriptionPictureAndLaterCategories)
{
    // Nothing listens on port 1; the URL only marks the pack as downloadable.
    startManagerWithPack (juce::URL ("http://127.0.0.1:1/pads.zip"));

    EXPECT_EQ (pack->name, "AMBIENT PADS");
    EXPECT_EQ (pack->packInfo.packName, "Ambient Pads");
    EXPECT_TRUE (pack->packInfo.isMakerPack);
    EXPECT_TRUE (pack->image.isValid());
    EXPECT_TRUE (pack->hasContentToDownload());

    auto* warmPad = find ("WARM PAD");
    ASSERT_NE (warmPad, nullptr);
    EXPECT_EQ (warmPad->type, Preset::otherFile);
    // Tags are ALL followed by the pack's capitalised name.
    EXPECT_EQ (warmPad->tags, (std::vector<juce::String>{"ALL", "AMBIENT PADS"}));
    EXPECT_EQ (manager->getPresets().size(), 2u);

    // The background reader fills in the categories of file presets.
    EXPECT_TRUE (MessageLoop::runUntil ([&]
                                        { return ! warmPad->categories.empty(); },
                                        5000));
    EXPECT_EQ (warmPad->categories, (std::vector<juce::String>{"ambient"}));

    ASSERT_TRUE (manager->setPreset (warmPad));
    EXPECT_EQ (delegate.getValue ("Gain"), -6.0);
}

// A pack folder whose description, picture and one preset are FIFOs or nested too deep: the scan
// passes over them without blocking and lists the pack's other presets.
TEST_F (PresetManagerPacksTest, UnreadablePackFilesAreSkipped)
{
    // The picture is removed first because mkfifo fails on a path that already exists.
    packFolder.getChildFile ("packImage.png").deleteFile();

    for (const auto* name : {"packInfo.plist", "packImage.png", "Stuck.eq3prs"})
        ASSERT_EQ (mkfifo (packFolder.getChildFile (name).getFullPathName().toRawUTF8(), 0600), 0) << name;

    // 200000 unclosed nested dicts, far too deep to parse, so this preset is left out of the list.
    packFolder.getChildFile ("Deep.eq3prs").replaceWithText ("<plist>" + juce::String::repeatedString ("<dict>", 200000));
    startManager();

    EXPECT_EQ (pack->name, "AMBIENT PADS");
    // The description is a FIFO and gives no pack name, yet the pack is still named after its
    // folder.
    EXPECT_TRUE (pack->packInfo.packName.isEmpty());
    EXPECT_FALSE (pack->image.isValid());
    EXPECT_NE (find ("WARM PAD"), nullptr);
    EXPECT_EQ (manager->getPresets().size(), 2u) << "the default and the one readable preset";
}

TEST_F (PresetManagerPacksTest, DownloadsUnpacksAndListsThePackContent)
{
    // One preset at the top of the archive and one in a subfolder, to check that folders are
    // unpacked too.
    LocalHttpServer server (TestZip::make ({{"Night Pad.eq3prs", presetText ("ambient")}, {"More/Deep Pad.eq3prs", presetText ("bass")}}));
    ASSERT_NE (server.getPort(), 0);
    ASSERT_TRUE (downloadPack (server, "pads.zip"));

    // A single request shows the package was fetched once.
    EXPECT_EQ (server.getRequestCount(), 1);
    EXPECT_FLOAT_EQ (pack->packInfo.downloadProgress.get(), 1.0f);
    EXPECT_FALSE (pack->isDownloading());
    EXPECT_TRUE (downloadFolder.getChildFile ("More/Deep Pad.eq3prs").existsAsFile());
    ASSERT_NE (find ("NIGHT PAD"), nullptr);
    ASSERT_NE (find ("DEEP PAD"), nullptr);
    EXPECT_EQ (find ("DEEP PAD")->categories, (std::vector<juce::String>{"bass"}));
    // Three presets: Warm Pad from the shared folder plus the two downloaded ones.
    EXPECT_EQ (pack->presetCount(), 3);

    // A new instance lists the content downloaded before.
    manager.reset();
    startManager();
    EXPECT_EQ (pack->presetCount(), 3);
}

TEST_F (PresetManagerPacksTest, APackWithAnEntryOutsideItsFolderIsNotUnpacked)
{
    // From the AMBIENT PADS folder, "../../Escaped.eq3prs" would land beside the Packs folder.
    LocalHttpServer server (TestZip::make ({{"Fine.eq3prs", presetText ("ambient")}, {"../../Escaped.eq3prs", presetText ("bass")}}));
    // The list is still updated after a refused unpack, so the helper succeeds and the checks
    // below decide.
    ASSERT_TRUE (downloadPack (server, "evil.zip"));

    EXPECT_EQ (downloadFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (TestDataRoot::get().findChildFiles (juce::File::findFiles, true, "Escaped.eq3prs").size(), 0);
    // Only Warm Pad from the shared folder is left in the pack.
    EXPECT_EQ (pack->presetCount(), 1);
}
