/*
 * Tests that PackUnpacker::unpack extracts a zip into a destination folder and overwrites files
 * already there. It must refuse, with nothing written, an archive that has any entry leading out
 * of that folder, and any file that is not a zip. The fixture's unpack helper builds an archive
 * from path and text pairs, writes it over pack.zip and unpacks it into an empty destination.
 */
#include "JUCEui/Preset/PackUnpacker.h"

#include "helpers/TestDataRoot.h"
#include "helpers/TestZip.h"

#include <gtest/gtest.h>

class PackUnpackerTest : public ::testing::Test
{
protected:
    // Clearing the root and then making the destination gives every test an empty folder, so a
    // refusal can be checked as a count of zero children.
    void SetUp() override
    {
        TestDataRoot::clear();
        destination.createDirectory();
    }

    juce::Result unpack (const std::vector<std::pair<juce::String, juce::String>>& entries)
    {
        const auto archive = TestZip::make (entries);
        zip.replaceWithData (archive.getData(), archive.getSize());
        return PackUnpacker::unpack (zip, destination);
    }

    juce::File zip = TestDataRoot::get().getChildFile ("pack.zip");
    juce::File destination = TestDataRoot::get().getChildFile ("Packs/PADS");
};

TEST_F (PackUnpackerTest, UnpacksFoldersAndFilesOverwritingOldOnes)
{
    // An existing file with other text shows that unpacking replaces it rather than skipping it.
    destination.getChildFile ("Pad.eq3prs").replaceWithText ("old");

    ASSERT_TRUE (unpack ({{"Pad.eq3prs", "new"}, {"More/Deep.eq3prs", "deep"}}).wasOk());

    EXPECT_EQ (destination.getChildFile ("Pad.eq3prs").loadFileAsString(), "new");
    EXPECT_EQ (destination.getChildFile ("More/Deep.eq3prs").loadFileAsString(), "deep");
}

class PackUnpackerRefusal : public PackUnpackerTest,
                            public ::testing::WithParamInterface<const char*>
{
};

TEST_P (PackUnpackerRefusal, RefusesAnArchiveWithAnEntryOutsideItsFolderAndWritesNothing)
{
    // The harmless entry comes first, so an empty destination afterwards shows the archive was
    // refused as a whole, not stopped partway.
    const auto result = unpack ({{"Good.eq3prs", "fine"}, {GetParam(), "evil"}});

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("outside"));
    EXPECT_EQ (destination.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    // From Packs/PADS, "../evil.eq3prs" would land in Packs and "../../evil.eq3prs" at the test
    // data root, so both places are checked.
    EXPECT_FALSE (TestDataRoot::get().getChildFile ("Packs/evil.eq3prs").exists());
    EXPECT_FALSE (TestDataRoot::get().getChildFile ("evil.eq3prs").exists());
}

INSTANTIATE_TEST_SUITE_P (Paths, PackUnpackerRefusal,
                          ::testing::Values ("../evil.eq3prs", "../../evil.eq3prs", "Sub/../../evil.eq3prs", "..\\evil.eq3prs",
                                             "/tmp/evil.eq3prs"));

TEST_F (PackUnpackerTest, RefusesAFileThatIsNotAZipArchive)
{
    zip.replaceWithText ("<html>404 Not Found</html>");

    EXPECT_TRUE (PackUnpacker::unpack (zip, destination).failed());
    // A path with no file behind it must not count as a successful unpack of nothing.
    EXPECT_FALSE (PackUnpacker::unpack (TestDataRoot::get().getChildFile ("missing.zip"), destination).wasOk());
    EXPECT_EQ (destination.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
