#include "JUCEui/Processors/AppProperties.h"

#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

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

TEST_F (AppPropertiesTest, AnUnreadableFileGivesNoFavouritesAndIsReplacedOnSave)
{
    AppProperties properties;
    properties.getFile().replaceWithText ("not a settings file");

    EXPECT_EQ (properties.retrieveFavoritePresets(), "");

    properties.saveFavoritePresets ("USER/MY PAD\n");
    EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "USER/MY PAD\n");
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
