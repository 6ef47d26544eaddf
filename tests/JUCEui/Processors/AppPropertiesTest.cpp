#include "JUCEui/Processors/AppProperties.h"

#include "JUCEui/Input/InputLimits.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <functional>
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
    EXPECT_EQ (properties.getFile().getFileName(), "KELMOR Wavolo EQ.settings");
    EXPECT_EQ (properties.retrieveFavoritePresets(), "");

    // Compressed binary, not readable text, and it names the product.
    EXPECT_FALSE (properties.getFile().loadFileAsString().contains ("KELMOR"));
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    EXPECT_EQ (juce::PropertiesFile (properties.getFile(), options).getValue (AppProperties::productKey), "KELMOR Wavolo EQ");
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
    properties.saveFavoritePresets ("USER/MY PAD\n");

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
