#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Files/FolderLock.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/Preset.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class AppPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestDataRoot::clear(); }
};

TEST_F (AppPropertiesTest, FirstRunCreatesTheFileInTheSettingsFolderWithNoFavourites)
{
    AppProperties properties;

    EXPECT_TRUE (properties.getFile().existsAsFile());
    EXPECT_TRUE (properties.getFile().isAChildOf (TestDataRoot::get().getChildFile ("Settings")));
    EXPECT_EQ (properties.getFile().getFileName(), "Test Effect.settings");
    EXPECT_EQ (properties.retrieveFavoritePresets(), "");

    // Compressed binary, not readable text, and it names the product.
    EXPECT_FALSE (properties.getFile().loadFileAsString().contains ("KELMOR"));
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    EXPECT_EQ (juce::PropertiesFile (properties.getFile(), options).getValue (AppProperties::productKey), "Test Effect");
}

TEST_F (AppPropertiesTest, ARunningInstanceSeesFavouritesSavedByAnother)
{
    AppProperties first;
    AppProperties second;

    first.saveFavoritePresets ("FACTORY/RADIO\n");
    EXPECT_EQ (second.retrieveFavoritePresets(), "FACTORY/RADIO\n");

    second.saveFavoritePresets ("");
    EXPECT_EQ (first.retrieveFavoritePresets(), "");
}

namespace
{
struct UnreadableSettings
{
    const char* name;
    std::function<void (const juce::File& file)> make;
};

void PrintTo (const UnreadableSettings& c, std::ostream* os)
{
    *os << c.name;
}

class AppPropertiesUnreadable : public AppPropertiesTest, public ::testing::WithParamInterface<UnreadableSettings>
{
};

/** The bytes of a file, or its kind when it is not a regular file. */
juce::String snapshot (const juce::File& file)
{
    struct stat status = {};

    if (lstat (file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
        return "mode " + juce::String (status.st_mode);

    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toBase64Encoding();
}

const UnreadableSettings unreadableSettings[] = {
    {"NotASettingsFile", [] (const juce::File& file)
     { file.replaceWithText ("not a settings file"); }},
    {"XmlNestedDeepEnoughToOverflowTheStack", [] (const juce::File& file)
     { file.replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<VALUE>", 200000)); }},
    {"Fifo", [] (const juce::File& file)
     { mkfifo (file.getFullPathName().toRawUTF8(), 0600); }},
    {"LargerThanTheLimit", [] (const juce::File& file)
     {
         file.create();
         ASSERT_EQ (truncate (file.getFullPathName().toRawUTF8(), InputLimits::settingsFileBytes + 1), 0);
     }},
    {"UnpacksBeyondTheLimit", [] (const juce::File& file)
     {
         juce::FileOutputStream out (file);
         out.writeInt (static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P')));
         juce::GZIPCompressorOutputStream packed (out);
         packed.writeInt (1);
         packed.writeRepeatedByte ('a', static_cast<size_t> (InputLimits::settingsFileBytes) * 2);
     }},
};
} // namespace

// A settings file that cannot be read gives no favourites, and nothing replaces it: not the
// start of an instance, not a save. Reading it neither blocks nor crashes.
TEST_P (AppPropertiesUnreadable, IsLeftAsItIs)
{
    const auto file = AppProperties().getFile();
    file.deleteFile();
    GetParam().make (file);
    const auto before = snapshot (file);

    AppProperties properties;
    EXPECT_EQ (properties.retrieveFavoritePresets(), "");
    EXPECT_TRUE (properties.saveFavoritePresets ("USER/MY PAD\n").startsWith ("Favourites cannot be saved: the settings file " + file.getFullPathName()));

    EXPECT_EQ (snapshot (file), before);
}

INSTANTIATE_TEST_SUITE_P (Files, AppPropertiesUnreadable, ::testing::ValuesIn (unreadableSettings), [] (const auto& info)
                          { return std::string (info.param.name); });

TEST_F (AppPropertiesTest, ReadOnlyAccessReadsTheFavouritesAndNeverWrites)
{
    const auto file = AppProperties().getFile();
    file.deleteFile();
    AppProperties (AppProperties::Access::readOnly).saveFavoritePresets ("USER/MY PAD\n");
    EXPECT_FALSE (file.exists());

    AppProperties().saveFavoritePresets ("FACTORY/RADIO\n");
    const auto before = snapshot (file);
    AppProperties readOnly (AppProperties::Access::readOnly);
    EXPECT_EQ (readOnly.retrieveFavoritePresets(), "FACTORY/RADIO\n");
    readOnly.saveFavoritePresets ("USER/MY PAD\n");
    EXPECT_EQ (snapshot (file), before);
}

TEST_F (AppPropertiesTest, AFullDiskLeavesTheSavedFavouritesIntact)
{
    AppProperties properties;
    properties.saveFavoritePresets ("FACTORY/RADIO\n");
    const auto savedSize = properties.getFile().getSize();

    {
        const ScopedFileSizeLimit fullDisk (static_cast<rlim_t> (savedSize / 2));
        properties.saveFavoritePresets ("FACTORY/RADIO\nFACTORY/AIR BOOST\nUSER/A LONGER NAME THAN BEFORE\n");
    }

    EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "FACTORY/RADIO\n");
}

namespace
{
/** How the user set the settings file up, and what a save must then do. */
struct SettingsSetUp
{
    const char* name;
    /** Arranges the settings file `settings`, which holds "FACTORY/RADIO\n" unless the set-up
        says otherwise; returns the file that holds the values (a link's target). */
    std::function<juce::File (const juce::File& settings)> make;
    /** Part of the sentence the user is shown; empty when the save must succeed. */
    const char* problem;
};

void PrintTo (const SettingsSetUp& c, std::ostream* os)
{
    *os << c.name;
}

class AppPropertiesSetUp : public AppPropertiesTest, public ::testing::WithParamInterface<SettingsSetUp>
{
};

mode_t permissionsOf (const juce::File& file)
{
    struct stat status = {};
    return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool isLink (const juce::File& file)
{
    struct stat status = {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISLNK (status.st_mode);
}

/** Moves the settings file elsewhere, with `mode`, and leaves a symbolic link to it in its place. */
juce::File linkedElsewhere (const juce::File& settings, mode_t mode)
{
    auto target = TestDataRoot::get().getChildFile ("Elsewhere/linked.settings");
    target.getParentDirectory().createDirectory();
    settings.moveFileTo (target);
    ::chmod (target.getFullPathName().toRawUTF8(), mode);
    target.createSymbolicLink (settings, true);
    return target;
}

const SettingsSetUp settingsSetUps[] = {
    {"WritableFile", [] (const juce::File& settings)
     {
         ::chmod (settings.getFullPathName().toRawUTF8(), 0600);
         return settings;
     },
     ""},
    {"ReadOnlyFile", [] (const juce::File& settings)
     {
         ::chmod (settings.getFullPathName().toRawUTF8(), 0444);
         return settings;
     },
     "is read-only"},
    {"LinkToAFileElsewhere", [] (const juce::File& settings)
     { return linkedElsewhere (settings, 0600); },
     ""},
    {"LinkToAReadOnlyFile", [] (const juce::File& settings)
     { return linkedElsewhere (settings, 0444); },
     "is read-only"},
    {"LinkToATextFile", [] (const juce::File& settings)
     {
         auto notes = linkedElsewhere (settings, 0600).getSiblingFile ("notes.txt");
         notes.replaceWithText ("my notes");
         notes.createSymbolicLink (settings, true);
         return notes;
     },
     "is not a settings file"},
    {"LinkThatLeadsNowhere", [] (const juce::File& settings)
     {
         auto target = linkedElsewhere (settings, 0600);
         target.deleteFile();
         return target;
     },
     "does not exist"},
};
} // namespace

// A save keeps what the user set up: the permissions, a read-only file as it is, a link as a link
// (its target replaced); and when it cannot save, it says why.
TEST_P (AppPropertiesSetUp, ASaveKeepsItAndSaysWhyItFails)
{
    const auto settings = AppProperties().getFile();
    ASSERT_TRUE (AppProperties().saveFavoritePresets ("FACTORY/RADIO\n").isEmpty());
    const auto holder = GetParam().make (settings);
    const auto wasLink = isLink (settings);
    const auto mode = permissionsOf (holder);
    const auto besideHolder = holder.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*");

    const auto problem = AppProperties().saveFavoritePresets ("FACTORY/TELEPHONE\n");

    const juce::String expectedProblem (GetParam().problem);
    if (expectedProblem.isEmpty())
    {
        EXPECT_EQ (problem, "");
        EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "FACTORY/TELEPHONE\n");
    }
    else
    {
        EXPECT_TRUE (problem.contains (expectedProblem)) << problem;
        EXPECT_NE (AppProperties().retrieveFavoritePresets(), "FACTORY/TELEPHONE\n");
    }
    EXPECT_EQ (isLink (settings), wasLink);
    EXPECT_EQ (permissionsOf (holder), mode);
    EXPECT_FALSE (holder.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*temp*").size() > 0) << "no temporary file left";
    EXPECT_EQ (holder.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*"), besideHolder) << "no file made beside it";
}

namespace
{
/** What stands in a save's way, and the reason the user must be given. */
struct LockCase
{
    const char* name;
    /** Arranges the obstacle beside `settings`; returns a lock that another program holds, if any. */
    std::function<std::unique_ptr<FolderLock> (const juce::File& settings)> arrange;
    /** The favourites text to save. */
    std::function<juce::String()> favourites;
    /** Part of the reason given; empty when the save must succeed. */
    const char* problem;
};

void PrintTo (const LockCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppPropertiesLock : public AppPropertiesTest, public ::testing::WithParamInterface<LockCase>
{
};

juce::String oneStar()
{
    return "FACTORY/TELEPHONE\n";
}

const LockCase lockCases[] = {
    // Left by an older version run as root: nothing needs to open it now.
    {"AnOldLockFileNoOneMayWrite", [] (const juce::File& settings)
     {
         const auto lockFile = settings.getSiblingFile (settings.getFileName() + ".lock");
         lockFile.create();
         ::chmod (lockFile.getFullPathName().toRawUTF8(), 0444);
         return std::unique_ptr<FolderLock>();
     },
     oneStar, ""},
    {"LockHeldByAnotherProgram", [] (const juce::File& settings)
     { return std::make_unique<FolderLock> (settings.getParentDirectory(), 0); },
     oneStar, "is locked by another program"},
    {"FavouritesPastTheReadLimit", [] (const juce::File&)
     { return std::unique_ptr<FolderLock>(); },
     []
     { return juce::String::repeatedString ("FACTORY/RADIO\n", static_cast<int> (InputLimits::settingsFileBytes / 14) + 1); },
     "would grow past its limit of 1.0 MB"},
};
} // namespace

// Whatever stands in a save's way, the save answers at once with the true reason, and the file
// keeps what it held.
TEST_P (AppPropertiesLock, ASaveAnswersAtOnceWithTheReason)
{
    const auto settings = AppProperties().getFile();
    ASSERT_TRUE (AppProperties().saveFavoritePresets ("FACTORY/RADIO\n").isEmpty());
    const auto otherProgram = GetParam().arrange (settings);
    const auto favourites = GetParam().favourites();

    AppProperties properties;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto problem = properties.saveFavoritePresets (favourites);
    const auto tookMs = juce::Time::getMillisecondCounterHiRes() - started;

    const juce::String expectedProblem (GetParam().problem);
    EXPECT_LT (tookMs, 500.0) << "the message thread waits";
    if (expectedProblem.isEmpty())
    {
        EXPECT_EQ (problem, "");
        EXPECT_EQ (AppProperties (AppProperties::Access::readOnly).retrieveFavoritePresets(), favourites);
    }
    else
    {
        EXPECT_TRUE (problem.contains (expectedProblem)) << problem;
        EXPECT_FALSE (problem.contains ("disk")) << problem;
        EXPECT_EQ (AppProperties (AppProperties::Access::readOnly).retrieveFavoritePresets(), "FACTORY/RADIO\n");
    }
}

INSTANTIATE_TEST_SUITE_P (Obstacles, AppPropertiesLock, ::testing::ValuesIn (lockCases), [] (const auto& info)
                          { return std::string (info.param.name); });

INSTANTIATE_TEST_SUITE_P (SetUps, AppPropertiesSetUp, ::testing::ValuesIn (settingsSetUps), [] (const auto& info)
                          { return std::string (info.param.name); });
