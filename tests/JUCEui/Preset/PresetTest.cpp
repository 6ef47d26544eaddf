/*
 * Tests Preset's constructors, types and tags, how presets register with their PresetDirectory and
 * leave it when destroyed, favourite tagging, sort order and equality. The factory and user
 * directories are fixture members, so they are built before the presets in each test body and
 * outlive them.
 */
#include "JUCEui/Preset/Preset.h"

#include "JUCEui/Preset/PresetDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

class PresetTest : public ::testing::Test
{
protected:
    PresetDirectory factory{PackInfo::pack, "FACTORY"};
    PresetDirectory user{PackInfo::user, {}};
};

TEST_F (PresetTest, ConstructorsSetTypeTagsAndRegisterInTheirFolder)
{
    // The index constructor gives a factoryArchive preset and the file constructor an otherFile
    // one; both put ALL ahead of the tags passed in.
    const Preset archived (3, "RADIO", &factory, {"FACTORY"}, {"lo-fi"});
    const Preset fromFile (juce::File ("/tmp/Pad.eq3prs"), "PAD", &factory, {"FACTORY"}, {});
    const auto userPreset = Preset::MakeUserPreset (juce::File ("/tmp/Mine.eq3prs"), "MINE", &user, {});
    const auto defaultPreset = Preset::makeDefault (&factory);

    EXPECT_EQ (archived.type, Preset::factoryArchive);
    EXPECT_EQ (archived.index, 3);
    EXPECT_EQ (archived.tags, (std::vector<juce::String>{"ALL", "FACTORY"}));
    EXPECT_EQ (fromFile.type, Preset::otherFile);
    EXPECT_EQ (fromFile.file, juce::File ("/tmp/Pad.eq3prs"));
    EXPECT_TRUE (userPreset->isUser());
    EXPECT_EQ (userPreset->tags, (std::vector<juce::String>{"ALL", "USER"}));
    EXPECT_TRUE (defaultPreset->isDefault());
    EXPECT_EQ (defaultPreset->name, "DEFAULT");
    EXPECT_EQ (defaultPreset->tags, (std::vector<juce::String>{"ALL"}));

    EXPECT_EQ (factory.presetCount(), 2);
    EXPECT_EQ (user.presetCount(), 1);
}

TEST_F (PresetTest, DestructionRemovesThePresetFromItsFolder)
{
    const Preset kept (0, "KEPT", &factory, {}, {});
    auto removed = std::make_unique<Preset> (1, "GONE", &factory, std::vector<juce::String>(), std::vector<juce::String>());
    // Destroying a preset removes it from its folder, leaving only KEPT at the front.
    removed.reset();

    EXPECT_EQ (factory.presetCount(), 1);
    EXPECT_EQ (factory.presets.front(), &kept);
}

TEST_F (PresetTest, FavouriteTagIsAddedEachTimeAndRemovedCompletely)
{
    Preset preset (0, "RADIO", &factory, {"FACTORY"}, {});
    // Each true call appends a FAVOURITES tag, and a single false removes every copy.
    preset.setIsFavorite (true);
    preset.setIsFavorite (true);
    EXPECT_EQ (std::count (preset.tags.begin(), preset.tags.end(), "FAVOURITES"), 2);

    preset.setIsFavorite (false);
    EXPECT_FALSE (preset.favourite);
    EXPECT_EQ (preset.tags, (std::vector<juce::String>{"ALL", "FACTORY"}));
}

TEST_F (PresetTest, SortsTheDefaultFirstThenByCodePoint)
{
    Preset lower (0, "alpha", &factory, {}, {});
    Preset upper (1, "Zeta", &factory, {}, {});
    Preset accented (2, "\xc3\x89TUDE", &factory, {}, {});
    const auto defaultPreset = Preset::makeDefault (&factory);
    std::vector<Preset*> list{&lower, &accented, &upper, defaultPreset.get()};

    // The default comes first, then names by code point: "Z" (0x5A) before "a" (0x61), and "É"
    // (0xC9) after both.
    std::sort (list.begin(), list.end(), Preset::comparePresets);

    EXPECT_EQ (list, (std::vector<Preset*>{defaultPreset.get(), &upper, &lower, &accented}));
    // The default is not less than itself, as a strict ordering requires.
    EXPECT_FALSE (Preset::comparePresets (defaultPreset.get(), defaultPreset.get()));
}

TEST_F (PresetTest, EqualityIsTheNameAndTheFolderName)
{
    PresetDirectory otherFactory (PackInfo::pack, "FACTORY");
    const Preset a (0, "RADIO", &factory, {}, {});
    // Different index and a different directory object with the same name still compare equal; the
    // user directory's name differs.
    const Preset b (5, "RADIO", &otherFactory, {}, {});
    const auto c = Preset::MakeUserPreset ({}, "RADIO", &user, {});

    EXPECT_TRUE (a == b);
    EXPECT_FALSE (a == *c);
}
