/*
 * Tests the preset manager against real files under a cleared test data root. It covers listing
 * factory presets from the built-in zip and user presets from the presets and legacy folders,
 * SAVE, SAVE AS, DELETE, loading, filtering and stored favourites. The fixture builds a
 * PresetManager over the factory archive with a fake delegate that holds parameter values, the
 * favourites text and a load count. Tests write their files first and then call startManager,
 * whose init scans the folders. Parameterised suites take their cases from tables of names or file
 * contents and share the fixture's helpers.
 */
#include "JUCEui/Preset/PresetManager.h"

#include "FactoryPresetsData.h"
#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/PresetNameMatch.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/Processors/AppProperties.h"
#include "WavoloEQ/EQ3ParameterList.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/FakePresetManagerDelegate.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

class PresetManagerTest : public ::testing::Test
{
protected:
    // Each test starts from an empty data root, so folders and settings left by an earlier test
    // cannot change what a scan finds.
    void SetUp() override { TestDataRoot::clear(); }

    // Builds a fresh manager and runs init. Calling it a second time stands for a restart: it
    // replaces the earlier manager and scans again.
    void startManager()
    {
        // The manager is built for the eq3prs extension, with the factory presets as a zip held in
        // memory and Default as the starting preset, which the lists show as DEFAULT.
        manager = std::make_unique<PresetManager> ("eq3prs", PresetManager::PresetsBinData{FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize},
                                                   "Default", std::make_unique<PresetParser>());
        // The delegate gets the new manager before init, which is given that delegate and the
        // default state; this is the load counted as 1 in loadCount.
        delegate.manager = manager.get();
        manager->init (&delegate, nullptr, delegate.makeDefaultState());
    }

    // The presets folder lies inside the legacy folder, so a recursive search of the legacy folder
    // also sees files in the presets folder.
    static juce::File presetsFolder() { return TestDataRoot::get().getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ/Presets"); }
    static juce::File legacyFolder() { return TestDataRoot::get().getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ"); }

    static void writeFile (const juce::File& file, const juce::String& text)
    {
        // Creates the parent folder first, since in a cleared root neither folder exists yet.
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    /** Writes a user preset file with one value and the given categories. */
    static void writePreset (const juce::File& file, double gainLow, const juce::StringArray& categories = {})
    {
        juce::String body;

        if (! categories.isEmpty())
            body << "<key>Categories</key><array><string>" << categories.joinIntoString ("</string><string>") << "</string></array>";

        // With gainLow -11 and no categories this writes one EQGainLow key whose value reads
        // <real>-11</real>. Tests search saved files for that same <real> form.
        writeFile (file, "<plist version=\"1.0\"><dict>" + body + "<key>EQGainLow</key><real>" + juce::String (gainLow) + "</real></dict></plist>");
    }

    // Matches the listed name exactly, and lists show names upper-cased, so callers pass MY PAD
    // for a file named My Pad. The type tells a user file from a factory preset of the same name.
    // Returns the first match, or nullptr if there is none.
    Preset* find (const juce::String& name, Preset::Type type) const
    {
        for (const auto& preset : manager->getPresets())
            if (preset->name == name && preset->type == type)
                return preset.get();

        return nullptr;
    }

    // Keeps the given order, so filter results can be compared as whole lists.
    static std::vector<juce::String> namesOf (const std::vector<Preset*>& presets)
    {
        std::vector<juce::String> names;
        names.reserve (presets.size());

        for (auto* preset : presets)
            names.push_back (preset->name);

        return names;
    }

    // Looks up by the file's own name rather than the listed name, which is what tells apart files
    // whose names differ only in case or Unicode form.
    Preset* userPresetWithFile (const juce::String& fileName) const
    {
        for (const auto& preset : manager->getPresets())
            if (preset->isUser() && preset->file.getFileNameWithoutExtension() == fileName)
                return preset.get();

        return nullptr;
    }

    juce::StringArray userPresetNames() const
    {
        juce::StringArray names;

        for (const auto& preset : manager->getPresets())
            if (preset->isUser())
                names.add (preset->name);

        return names;
    }

    std::vector<Preset*> allPresets() const
    {
        std::vector<Preset*> presets;

        for (const auto& preset : manager->getPresets())
            presets.push_back (preset.get());

        return presets;
    }

    // Declared before the delegate, which is built from it. Members are built in declaration order
    // and destroyed in reverse, so the manager goes first, before the delegate it was given.
    EQ3ParameterList parameters;
    FakePresetManagerDelegate delegate{parameters};
    std::unique_ptr<PresetManager> manager;
};

TEST_F (PresetManagerTest, InitListsTheFoldersInOrderAndTheDefaultBeforeFactoryAndUserPresetsByName)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -3.0);
    startManager();

    std::vector<juce::String> folderNames;

    for (const auto& folder : manager->getDirectories())
        folderNames.push_back (folder->name);

    EXPECT_EQ (folderNames, (std::vector<juce::String>{"ALL", "USER", "FAVOURITES", "FACTORY"}));

    const auto presets = allPresets();
    // The default, 39 factory presets and the one user file: 1 + 39 + 1 = 41.
    ASSERT_EQ (presets.size(), 41u);
    EXPECT_TRUE (presets.front()->isDefault());
    EXPECT_EQ (presets.front()->name, "DEFAULT");
    EXPECT_TRUE (std::is_sorted (presets.begin(), presets.end(), Preset::comparePresets));
    EXPECT_EQ (std::count_if (presets.begin(), presets.end(), [] (auto* p)
                              { return p->type == Preset::factoryArchive; }),
               39);
    // The last folder is FACTORY, so its count equals the number of factory presets in the
    // archive.
    EXPECT_EQ (manager->getDirectories().back()->presetCount(), 39);
    EXPECT_NE (find ("MY PAD", Preset::userFile), nullptr);
    EXPECT_NE (find ("RADIO", Preset::factoryArchive), nullptr);

    EXPECT_EQ (manager->getLoadedPreset(), presets.front());
    EXPECT_EQ (manager->getSelectedPreset(), presets.front());
    // Init loads and selects the default, and that is its only load.
    EXPECT_EQ (delegate.loadCount, 1);
    EXPECT_FALSE (manager->modified);
    EXPECT_TRUE (manager->listUpdated);
    EXPECT_EQ (manager->getUserDirectory()->packInfo.packName, "User Presets");
    EXPECT_TRUE (manager->getUserDirectory()->image.isValid());
}

TEST_F (PresetManagerTest, SavingWritesTheNameAsTypedAndListsItInUpperCase)
{
    startManager();
    delegate.setValue ("EQGainHigh", -6.0);

    // The categories are given capitalised here and come back lower-cased on the preset.
    ASSERT_TRUE (manager->savePresetAs ("My Pad", {"Pads", "Ambient"}));

    const auto file = presetsFolder().getChildFile ("My Pad.eq3prs");
    ASSERT_TRUE (file.existsAsFile());
    // A saved file starts with an XML declaration ended by CR LF.
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    auto* saved = find ("MY PAD", Preset::userFile);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->categories, (std::vector<juce::String>{"pads", "ambient"}));
    EXPECT_EQ (saved->tags, (std::vector<juce::String>{"ALL", "USER"}));

    // The saved preset becomes the loaded one as it is: nothing is loaded again.
    EXPECT_EQ (manager->getLoadedPreset(), saved);
    EXPECT_EQ (manager->getSelectedPreset(), saved);
    EXPECT_FALSE (manager->modified);
    EXPECT_EQ (delegate.loadCount, 1) << "only init's default preset";
    EXPECT_EQ (delegate.getValue ("EQGainHigh"), -6.0);
}

TEST_F (PresetManagerTest, SavingOverAUserPresetWritesItsOwnFile)
{
    // A legacy-folder file whose name mixes case; it is listed upper-cased as MY PAD.
    writePreset (legacyFolder().getChildFile ("my Pad.eq3prs"), -1.0, {"ambient"});
    startManager();
    auto* pad = find ("MY PAD", Preset::userFile);
    ASSERT_TRUE (manager->setPreset (pad));
    delegate.setValue ("EQGainLow", -5.0);

    ASSERT_TRUE (manager->savePreset (pad));

    // Moved from the legacy folder into the presets folder under its own name, categories kept.
    const auto file = presetsFolder().getChildFile ("my Pad.eq3prs");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), 1);
    EXPECT_FALSE (legacyFolder().getChildFile ("my Pad.eq3prs").exists());
    EXPECT_TRUE (file.loadFileAsString().contains ("<string>ambient</string>"));
    EXPECT_EQ (manager->getLoadedPreset()->file, file);
    EXPECT_FALSE (manager->modified);

    // A factory preset cannot be saved over: the result is false and carries a reason.
    const auto refused = manager->savePreset (find ("RADIO", Preset::factoryArchive));
    EXPECT_FALSE (refused);
    EXPECT_TRUE (refused.error.isNotEmpty());
}

TEST_F (PresetManagerTest, AStarIsAReadModifyWriteOfTheStoredFavourites)
{
    startManager();
    // Written by another instance since this one read the settings: one preset it lists, one it does not.
    delegate.favouritesText = "FACTORY/TELEPHONE\nPACK/ELSEWHERE\n";
    auto* radio = find ("RADIO", Preset::factoryArchive);

    radio->setIsFavorite (true);
    manager->storeFavourite (radio);
    // The stored text is read again before the change. TELEPHONE and the unknown PACK/ELSEWHERE
    // line are kept, and RADIO is appended after the #favourites 2 header.
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\nFACTORY/TELEPHONE\nPACK/ELSEWHERE\nFACTORY/RADIO\n");
    // Reading the stored text during the star also starred TELEPHONE in this instance.
    EXPECT_TRUE (find ("TELEPHONE", Preset::factoryArchive)->favourite);

    radio->setIsFavorite (false);
    manager->storeFavourite (radio);
    // Unstarring removes only RADIO's line.
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\nFACTORY/TELEPHONE\nPACK/ELSEWHERE\n");

    // A settings file that cannot be written: the star is taken back, and the reason comes back.
    delegate.favouritesProblem = "Favourites cannot be saved: the settings file is read-only.";
    radio->setIsFavorite (true);
    // The delegate's problem sentence comes back unchanged, the favourite flag returns to false
    // and the stored text stays as it was.
    EXPECT_EQ (manager->storeFavourite (radio), delegate.favouritesProblem);
    EXPECT_FALSE (radio->favourite);
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\nFACTORY/TELEPHONE\nPACK/ELSEWHERE\n");
}

TEST_F (PresetManagerTest, SavingReplacesTheFileAndRemovesOtherCaseAndLegacyCopies)
{
    // Two copies of the name in other cases, one in each folder.
    writePreset (presetsFolder().getChildFile ("my pad.eq3prs"), -1.0);
    writePreset (legacyFolder().getChildFile ("MY PAD.eq3prs"), -2.0);
    startManager();

    delegate.setValue ("EQGainLow", -9.0);
    // Saved twice with agreement to replace; the second save must replace the file the first one
    // wrote.
    ASSERT_TRUE (manager->savePresetAs ("My Pad", {}, true));
    delegate.setValue ("EQGainLow", -12.0);
    ASSERT_TRUE (manager->savePresetAs ("My Pad", {}, true));

    const auto files = presetsFolder().findChildFiles (juce::File::findFiles, false, "*");
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0].getFileName(), "My Pad.eq3prs");
    EXPECT_FALSE (legacyFolder().getChildFile ("MY PAD.eq3prs").exists());

    // Loading the default and then MY PAD reads the values back from the file, so -12 shows the
    // second save reached disk.
    ASSERT_TRUE (manager->setPreset (manager->getPresets().front().get()));
    ASSERT_TRUE (manager->setPreset (find ("MY PAD", Preset::userFile)));
    EXPECT_EQ (delegate.getValue ("EQGainLow"), -12.0);
}

TEST_F (PresetManagerTest, APresetsFolderFileHidesALegacyFileOfTheSameName)
{
    // The same file name in both folders, plus one file only in the legacy folder.
    writePreset (presetsFolder().getChildFile ("Old.eq3prs"), -1.0);
    writePreset (legacyFolder().getChildFile ("Old.eq3prs"), -2.0);
    writePreset (legacyFolder().getChildFile ("Legacy Only.eq3prs"), -3.0);
    startManager();

    const auto presets = allPresets();
    // The presets-folder copy is listed, and the legacy copy not at all.
    EXPECT_EQ (std::count_if (presets.begin(), presets.end(), [] (auto* p)
                              { return p->name == "OLD"; }),
               1);
    EXPECT_EQ (find ("OLD", Preset::userFile)->file, presetsFolder().getChildFile ("Old.eq3prs"));
    EXPECT_NE (find ("LEGACY ONLY", Preset::userFile), nullptr);

    // Saving Old removes the hidden legacy copy but leaves other legacy presets alone.
    ASSERT_TRUE (manager->savePresetAs ("Old", {}, true));
    EXPECT_FALSE (legacyFolder().getChildFile ("Old.eq3prs").exists());
    EXPECT_TRUE (legacyFolder().getChildFile ("Legacy Only.eq3prs").exists());
}

TEST_F (PresetManagerTest, LoadingAFactoryPresetAppliesItOnTopOfTheDefaults)
{
    startManager();
    // Set before the load to show that a value is taken from the default state, not kept from the
    // current values.
    delegate.setValue ("EQOutputHigh", 2.0);

    ASSERT_TRUE (manager->setPreset (find ("RADIO", Preset::factoryArchive)));

    // The first three values come from RADIO. EQOutputHigh, set to 2 above, is back at 0 because
    // the preset is applied over the default state.
    EXPECT_EQ (delegate.getValue ("EQGainLow"), -60.0);
    EXPECT_EQ (delegate.getValue ("EQGainMid"), 4.0);
    EXPECT_EQ (delegate.getValue ("LFOADestination"), 1.0);
    EXPECT_EQ (delegate.getValue ("EQOutputHigh"), 0.0);
    EXPECT_FALSE (manager->modified);
    EXPECT_TRUE (manager->refresh);
    EXPECT_EQ (manager->getLoadedPreset()->name, "RADIO");
}

TEST_F (PresetManagerTest, ChoosingTheLoadedPresetAgainKeepsModifiedValues)
{
    startManager();
    auto* radio = find ("RADIO", Preset::factoryArchive);
    ASSERT_TRUE (manager->setPreset (radio));
    delegate.setValue ("EQGainMid", -20.0);
    // The loads counted so far, to show that choosing the loaded preset again reloads nothing.
    const auto loads = delegate.loadCount;

    // Choosing the preset already loaded, or nullptr, returns false. The edited -20 and the
    // modified flag stay in place.
    EXPECT_FALSE (manager->setPreset (radio));
    EXPECT_FALSE (manager->setPreset (nullptr));

    EXPECT_EQ (delegate.loadCount, loads);
    EXPECT_EQ (delegate.getValue ("EQGainMid"), -20.0);
    EXPECT_TRUE (manager->modified);
}

TEST_F (PresetManagerTest, SelectingByNameWithoutLoadingTouchesNoParameter)
{
    startManager();
    delegate.setValue ("EQGainMid", -20.0);

    // Looked up by name with load set to false. The lookup ignores case, so radio finds RADIO,
    // which becomes loaded and selected without a parameter load. The edit stays and modified is
    // still set.
    EXPECT_TRUE (manager->setPreset ("radio", false));
    EXPECT_EQ (manager->getLoadedPreset()->name, "RADIO");
    EXPECT_EQ (manager->getSelectedPreset()->name, "RADIO");
    EXPECT_EQ (delegate.loadCount, 1);
    EXPECT_EQ (delegate.getValue ("EQGainMid"), -20.0);
    EXPECT_TRUE (manager->modified);

    // An unknown name fails even with load set to true, and the loaded preset is kept.
    EXPECT_FALSE (manager->setPreset ("No Such Preset", true));
    EXPECT_EQ (manager->getLoadedPreset()->name, "RADIO");
}

TEST_F (PresetManagerTest, FavouritesTextMarksOnlyTheNamedFolderAndRoundTrips)
{
    // A user preset named like a factory one, to show that a star goes only to the folder the line
    // names.
    writePreset (presetsFolder().getChildFile ("Radio.eq3prs"), -1.0);
    startManager();

    // Each line is FOLDER/NAME. A line with extra slashes, with no slash, or with a quoted folder
    // that matches nothing stars nothing.
    manager->retrieveFavoritePresets ("FACTORY/RADIO\nA/B/C\nno slash\n\"Q/UOTED\"/X\n");

    EXPECT_TRUE (find ("RADIO", Preset::factoryArchive)->favourite);
    EXPECT_FALSE (find ("RADIO", Preset::userFile)->favourite);
    // Directory index 2 is FAVOURITES, in the order checked by the init test.
    manager->browserFilter.selectedDirectory = manager->getDirectories()[2].get();
    EXPECT_EQ (namesOf (manager->filterPresets()), (std::vector<juce::String>{"RADIO"}));

    find ("TELEPHONE", Preset::factoryArchive)->setIsFavorite (true);
    // Each star is written as FACTORY/NAME on its own line under the #favourites 2 header.
    manager->saveFavoritePresets();
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\nFACTORY/RADIO\nFACTORY/TELEPHONE\n");

    // Empty text clears every star, including ones set earlier.
    manager->retrieveFavoritePresets ("");
    EXPECT_FALSE (find ("RADIO", Preset::factoryArchive)->favourite);
}

TEST_F (PresetManagerTest, FavouritesSurviveARescanThroughTheSettings)
{
    startManager();
    find ("RADIO", Preset::factoryArchive)->setIsFavorite (true);
    // The star reaches the settings through the delegate. The save below rescans the list, and
    // RADIO must still be starred afterwards.
    manager->saveFavoritePresets();

    ASSERT_TRUE (manager->savePresetAs ("Another", {}));

    EXPECT_TRUE (find ("RADIO", Preset::factoryArchive)->favourite);
}

TEST_F (PresetManagerTest, FiltersByFolderCategoryAndSearchText)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0, {"ambient"});
    writePreset (presetsFolder().getChildFile ("Pad Two.eq3prs"), -1.0, {"bass"});
    writePreset (presetsFolder().getChildFile ("Lead.eq3prs"), -1.0, {"ambient"});
    startManager();

    // The search text matches part of a name regardless of case: pad finds MY PAD and PAD TWO but
    // not LEAD.
    manager->browserFilter.selectedDirectory = manager->getUserDirectory();
    manager->browserFilter.searchText = "pad";
    EXPECT_EQ (namesOf (manager->filterPresets()), (std::vector<juce::String>{"MY PAD", "PAD TWO"}));

    // Folder, search text and categories all apply at once.
    manager->browserFilter.selectedCategories = {"ambient"};
    EXPECT_EQ (namesOf (manager->filterPresets()), (std::vector<juce::String>{"MY PAD"}));

    manager->browserFilter.selectedDirectory = nullptr;
    manager->browserFilter.searchText = "";
    // Categories compare exactly. The stored category is ambient, so Ambient matches nothing in
    // any folder.
    manager->browserFilter.selectedCategories = {"Ambient"};
    EXPECT_TRUE (manager->filterPresets().empty());

    // Several categories widen the result: a preset in any of them is kept. Here that is the two
    // user presets with ambient plus twelve factory presets.
    manager->browserFilter.selectedCategories = {"ambient", "vocal"};
    const auto filtered = manager->filterPresets();
    EXPECT_EQ (filtered.size(), 2u + 12u);
    EXPECT_TRUE (std::is_sorted (filtered.begin(), filtered.end(), Preset::comparePresets));

    manager->browserFilter.selectedCategories.clear();
    // With no folder, text or category set, every preset is listed.
    EXPECT_EQ (manager->filterPresets().size(), manager->getPresets().size());
}

class PresetManagerRefusedName : public PresetManagerTest,
                                 public ::testing::WithParamInterface<juce::String>
{
};

TEST_P (PresetManagerRefusedName, SavesNothing)
{
    startManager();
    const auto presetCount = manager->getPresets().size();

    // Saved without agreement to replace; each name in the table below must be refused.
    const auto result = manager->savePresetAs (GetParam(), {});
    EXPECT_FALSE (result);
    EXPECT_EQ (result.error, PresetNameRules::whyRefused (GetParam(), "eq3prs")) << "the sentence the save-as dialog shows";
    EXPECT_TRUE (result.error.isNotEmpty());
    // createPresetFile refuses the same names by returning a default File.
    EXPECT_EQ (manager->createPresetFile (GetParam()), juce::File());

    EXPECT_EQ (manager->getPresets().size(), presetCount);
    // No file was created under the product folders.
    EXPECT_EQ (legacyFolder().findChildFiles (juce::File::findFiles, true, "*").size(), 0);
    EXPECT_EQ (TestDataRoot::get().getChildFile ("Documents/KELMOR").findChildFiles (juce::File::findFiles, true, "*").size(), 0);
}

// The names are: empty, blank, dot-only names, path separators, control characters including DEL,
// and 250 bytes, past the 248-byte limit.
INSTANTIATE_TEST_SUITE_P (Names, PresetManagerRefusedName,
                          ::testing::Values (juce::String(), juce::String ("   "), juce::String ("."), juce::String (".."),
                                             juce::String ("a/b"), juce::String ("../Escape"), juce::String ("a\\b"),
                                             juce::String ("tab\tname"), juce::String ("new\nline"), juce::String ("bell\x7f"),
                                             juce::String::repeatedString ("x", 250)));

TEST_F (PresetManagerTest, AcceptsNamesThatAreOrdinaryFileNames)
{
    startManager();

    // The longest names the rules take (248 bytes, in one- and two-byte characters) are written too.
    const auto longest = juce::String::repeatedString ("x", 248);
    // 124 copies of a two-byte character make 248 bytes in UTF-8, the same size as 248 single-byte
    // x's.
    const auto longestAccented = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 124);
    // A colon, leading dots, a double quote and accented letters are all kept in the file name.
    for (const auto& name : {juce::String ("Pad: warm"), juce::String ("...dots"), juce::String ("12\" Mix"), juce::String::fromUTF8 ("\xc3\x89t\xc3\xa9"), longest, longestAccented})
    {
        const auto result = manager->savePresetAs (name, {});
        EXPECT_TRUE (result) << name << ": " << result.error;
        EXPECT_TRUE (presetsFolder().getChildFile (name + ".eq3prs").existsAsFile()) << name;
    }
    // One byte more, 249, is refused.
    EXPECT_FALSE (PresetNameRules::isValidName (longest + "x", "eq3prs"));
}

// Another instance saved a preset of the name typed since this one read its list, and saves it
// again while the question is open: nothing is replaced until the user agreed to replace the file
// as it is now, and then exactly that file is.
TEST_F (PresetManagerTest, SaveAsReplacesAnotherInstancesPresetOnlyAsTheUserWasAskedAboutIt)
{
    startManager();
    // The file another instance wrote, with gain -11, while this instance holds -22.
    const auto shared = presetsFolder().getChildFile ("Shared.eq3prs");
    writePreset (shared, -11.0);
    delegate.setValue ("EQGainLow", -22.0);

    // Without agreement, a name already on disk is refused with mustAskToReplace, and the file
    // keeps -11.
    const auto unasked = manager->savePresetAs ("Shared", {});
    EXPECT_FALSE (unasked);
    EXPECT_TRUE (unasked.mustAskToReplace);
    EXPECT_TRUE (shared.loadFileAsString().contains ("<real>-11</real>"));
    EXPECT_NE (find ("SHARED", Preset::userFile), nullptr) << "listed for the question";

    // Saved again by the other instance while the question was open.
    shared.deleteFile();
    writePreset (shared, -33.0);
    // The agreement was about the file as it was. The file has since been rewritten with -33, so
    // the save asks again and writes nothing.
    const auto askedAboutAnother = manager->savePresetAs ("Shared", {}, true);
    EXPECT_TRUE (askedAboutAnother.mustAskToReplace);
    EXPECT_TRUE (shared.loadFileAsString().contains ("<real>-33</real>"));

    // Agreeing again, now about the file as it stands, replaces it with this instance's -22 and
    // leaves one file.
    const auto confirmed = manager->savePresetAs ("Shared", {}, true);
    ASSERT_TRUE (confirmed) << confirmed.error;
    EXPECT_TRUE (shared.loadFileAsString().contains ("<real>-22</real>"));
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

namespace
{
// One kind of bad preset file. Its name becomes the test's name, and make writes that kind of file
// at the path it is given.
struct UnusableFile
{
    const char* name;
    std::function<void (const juce::File& file)> make; ///< creates "Bad.eq3prs"
};

// gtest prints a case by its name rather than its bytes.
void PrintTo (const UnusableFile& c, std::ostream* os)
{
    *os << c.name;
}

class PresetManagerUnusableFile : public PresetManagerTest, public ::testing::WithParamInterface<UnusableFile>
{
};

// Each entry makes a file the scan must skip: text that does not parse, text that would hang
// JUCE's parser, nesting deep enough to exhaust the stack, a FIFO whose read would block, a file
// one byte over the size limit, and a symbolic link to a missing file.
const UnusableFile unusableFiles[] = {
    {"Unparsable", [] (const juce::File& file)
     { file.replaceWithText ("<plist><dict><key>EQGainLow"); }},
    // Found by fuzzing: JUCE's XML parser never returns from this text.
    {"WouldHangTheParser", [] (const juce::File& file)
     { file.replaceWithText ("<plist><dict><key>Categories</key><array><string>a</string></array><?x?>text<key>EQGainLow</key><real>-6</real></dict></plist>"); }},
    {"NestedDeepEnoughToOverflowTheStack", [] (const juce::File& file)
     { file.replaceWithText ("<plist>" + juce::String::repeatedString ("<dict>", 200000)); }},
    {"Fifo", [] (const juce::File& file)
     { mkfifo (file.getFullPathName().toRawUTF8(), 0600); }},
    {"LargerThanTheLimit", [] (const juce::File& file)
     {
         file.create();
         // truncate grows the empty file to presetFileBytes + 1 bytes without writing them, just
         // past the limit.
         ASSERT_EQ (truncate (file.getFullPathName().toRawUTF8(), InputLimits::presetFileBytes + 1), 0);
     }},
    {"Unreadable", [] (const juce::File& file)
     { file.getSiblingFile ("gone").createSymbolicLink (file, true); }},
};
} // namespace

// One file the scan cannot read safely is left out; the other presets are listed, the program
// starts, and nothing blocks or crashes. Inside a host, the plug-in scans the same folder.
TEST_P (PresetManagerUnusableFile, IsSkippedAndTheGoodPresetsAreListed)
{
    // A good preset beside the bad one, to show the scan goes on past the bad file.
    writePreset (presetsFolder().getChildFile ("Good.eq3prs"), -6.0);
    GetParam().make (presetsFolder().getChildFile ("Bad.eq3prs"));
    startManager();

    EXPECT_NE (find ("GOOD", Preset::userFile), nullptr);
    // The bad file is not listed, so loading it by name fails.
    EXPECT_FALSE (manager->setPreset ("BAD", true));

    // The processor builds its own manager over the same folders and must skip the bad file too.
    WavoloEQProcessor processor;
    const auto& presets = processor.getPresetManager()->getPresets();
    EXPECT_TRUE (std::any_of (presets.begin(), presets.end(), [] (const auto& preset)
                              { return preset->name == "GOOD"; }));
    EXPECT_FALSE (std::any_of (presets.begin(), presets.end(), [] (const auto& preset)
                               { return preset->name == "BAD"; }));
    ASSERT_TRUE (processor.getPresetManager()->setPreset ("Good", true));
    // The raw parameter value, -6 within 0.05, shows the preset really loaded through the
    // processor's parameters.
    EXPECT_NEAR (processor.getValueTreeState().getRawParameterValue ("EQGainLow")->load(), -6.0f, 0.05f); // through the host mapping
}

// Test names come from the case names.
INSTANTIATE_TEST_SUITE_P (Files, PresetManagerUnusableFile, ::testing::ValuesIn (unusableFiles), [] (const auto& info)
                          { return std::string (info.param.name); });

// A listed preset whose file has become unreadable, or gone, since the scan loads nothing, says
// why and leaves the selection on the loaded preset.
TEST_F (PresetManagerTest, APresetWhoseFileBecameUnreadableLoadsNoValueAndSaysWhy)
{
    // Each damage is paired with the words the load error must show after the file's full path.
    const std::pair<const char*, std::function<void (const juce::File&)>> damages[] = {
        {"nests its elements deeper", [] (const juce::File& file)
         { file.replaceWithText ("<plist>" + juce::String::repeatedString ("<dict>", 1000)); }},
        {"is not an XML document", [] (const juce::File& file)
         { file.replaceWithText ("just some words"); }},
        {"does not exist", [] (const juce::File& file)
         { file.deleteFile(); }},
    };

    for (const auto& [reason, damage] : damages)
    {
        const auto file = presetsFolder().getChildFile ("Gone.eq3prs");
        writePreset (file, -6.0);
        // Each pass writes a good Gone file and restarts the manager, so the scan lists the preset
        // before the damage is done.
        startManager();
        auto* gone = find ("GONE", Preset::userFile);
        ASSERT_NE (gone, nullptr);
        auto* loaded = manager->getLoadedPreset();
        delegate.setValue ("EQGainLow", -30.0);
        // A copy of the state before the failed load, compared afterwards to show that no value
        // changed.
        const auto before = delegate.currentState.createCopy();

        damage (file);

        // The preset is still listed, but loading it fails and the selection stays on the preset
        // loaded before.
        EXPECT_FALSE (manager->setPreset (gone)) << reason;
        EXPECT_TRUE (delegate.currentState.isEquivalentTo (before)) << reason;
        EXPECT_EQ (manager->getSelectedPreset(), loaded) << reason;
        EXPECT_TRUE (manager->getLoadError().contains ("\"GONE\"")) << manager->getLoadError();
        EXPECT_TRUE (manager->getLoadError().contains (file.getFullPathName() + " " + reason)) << manager->getLoadError();

        // A later successful load clears the error.
        ASSERT_TRUE (manager->setPreset (find ("RADIO", Preset::factoryArchive)));
        EXPECT_EQ (manager->getLoadError(), "");
    }
}

TEST_F (PresetManagerTest, DeletingFindsTheFileIgnoringCaseAndUnloadsThePreset)
{
    // The same name in both folders, differing in case.
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    writePreset (legacyFolder().getChildFile ("my pad.eq3prs"), -1.0);
    startManager();
    auto* pad = find ("MY PAD", Preset::userFile);
    // Starred and loaded first, so the delete can be seen undoing both.
    pad->setIsFavorite (true);
    ASSERT_TRUE (manager->setPreset (pad));

    // Delete removes the case-insensitive matches in both folders and unlists the preset. It also
    // clears the loaded and selected preset, sets refresh, and drops the star, leaving only the
    // header.
    ASSERT_TRUE (manager->deletePreset (pad));

    EXPECT_FALSE (presetsFolder().getChildFile ("My Pad.eq3prs").exists());
    EXPECT_FALSE (legacyFolder().getChildFile ("my pad.eq3prs").exists());
    EXPECT_EQ (find ("MY PAD", Preset::userFile), nullptr);
    EXPECT_EQ (manager->getLoadedPreset(), nullptr);
    EXPECT_EQ (manager->getSelectedPreset(), nullptr);
    EXPECT_TRUE (manager->refresh) << "the header must stop naming it";
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\n");
}

TEST_F (PresetManagerTest, DeletingRefusesPresetsThatAreNotUserFiles)
{
    writePreset (presetsFolder().getChildFile ("Radio.eq3prs"), -1.0);
    startManager();

    // The factory RADIO, the default preset and nullptr are all refused, and the user file of the
    // same name is untouched.
    EXPECT_FALSE (manager->deletePreset (find ("RADIO", Preset::factoryArchive)));
    EXPECT_FALSE (manager->deletePreset (manager->getPresets().front().get()));
    EXPECT_FALSE (manager->deletePreset (nullptr));
    EXPECT_TRUE (presetsFolder().getChildFile ("Radio.eq3prs").existsAsFile());

    // With its file removed outside the manager, deleting the user preset fails and the preset
    // stays listed.
    presetsFolder().getChildFile ("Radio.eq3prs").deleteFile();
    EXPECT_FALSE (manager->deletePreset (find ("RADIO", Preset::userFile)));
    EXPECT_NE (find ("RADIO", Preset::userFile), nullptr);
}

TEST_F (PresetManagerTest, ARescanKeepsTheLoadedUserPresetPointingAtTheList)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    writePreset (presetsFolder().getChildFile ("Other.eq3prs"), -1.0);
    startManager();
    ASSERT_TRUE (manager->setPreset (find ("MY PAD", Preset::userFile)));

    // Deleting another preset rescans the user folder.
    ASSERT_TRUE (manager->deletePreset (find ("OTHER", Preset::userFile)));
    ASSERT_TRUE (manager->setPreset (find ("MY PAD", Preset::userFile)));
    // SAVE AS and SAVE also rescan the user folder.
    ASSERT_TRUE (manager->savePresetAs ("Another", {}));
    ASSERT_TRUE (manager->setPreset (find ("MY PAD", Preset::userFile)));
    ASSERT_TRUE (manager->savePreset (manager->getLoadedPreset()));

    const auto presets = allPresets();
    // After all those rescans, the loaded pointer must still be one of the list's presets.
    EXPECT_NE (std::find (presets.begin(), presets.end(), manager->getLoadedPreset()), presets.end());
    EXPECT_EQ (manager->getLoadedPreset()->name, "MY PAD");
    EXPECT_EQ (manager->getSelectedPreset(), manager->getLoadedPreset());
}

TEST_F (PresetManagerTest, WithoutAUserFolderNothingIsListedOrSaved)
{
    // A file where the user folder should be.
    writeFile (legacyFolder(), "in the way");
    startManager();

    // With a plain file where the user folder must go, SAVE AS fails.
    EXPECT_FALSE (manager->savePresetAs ("My Pad", {}));
    // Only the default and the 39 factory presets are listed.
    EXPECT_EQ (manager->getPresets().size(), 40u);
}

TEST_F (PresetManagerTest, SortingFromTheAudioThreadDoesNothing)
{
    startManager();
    // Set so that a call which does the work would clear needsSort and set listUpdated.
    manager->needsSort = true;
    manager->listUpdated = false;

    // Called from another thread, sortPresets does nothing, so listUpdated stays false.
    std::thread audio ([this]
                       { manager->sortPresets(); });
    audio.join();
    EXPECT_FALSE (manager->listUpdated);

    // On the test's own thread the same call sorts, sets listUpdated and clears needsSort.
    manager->sortPresets();
    EXPECT_TRUE (manager->listUpdated);
    EXPECT_FALSE (manager->needsSort);
}

// A full disk (or a folder that cannot be written): saving fails, the preset on disk keeps its
// values, no half-written file is left behind, and the list still holds the preset.
TEST_F (PresetManagerTest, SavingOnAFullDiskFailsAndKeepsTheExistingPreset)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -7.0, {"bass"});
    const auto before = presetsFolder().getChildFile ("My Pad.eq3prs").loadFileAsString();
    startManager();
    delegate.setValue ("EQGainLow", -30.0);

    // File size limits of 0 and 64 bytes make writes fail with EFBIG, as on a full disk.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{64}})
    {
        const ScopedFileSizeLimit fullDisk (limit);
        // Replacing My Pad fails, and so does saving a new preset.
        EXPECT_FALSE (manager->savePresetAs ("My Pad", {"lead"}, true)) << limit;
        const auto result = manager->savePresetAs ("New One", {});
        EXPECT_FALSE (result) << limit;
        // The system's reason, in the user's language.
        EXPECT_TRUE (result.error.endsWith (": " + juce::String (std::generic_category().message (EFBIG)) + ".")) << result.error;
    }

    // The old file keeps its bytes and the folder holds only that file, with no partial file. The
    // list has MY PAD but no NEW ONE.
    EXPECT_EQ (presetsFolder().getChildFile ("My Pad.eq3prs").loadFileAsString(), before);
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), 1);
    EXPECT_NE (find ("MY PAD", Preset::userFile), nullptr);
    EXPECT_EQ (find ("NEW ONE", Preset::userFile), nullptr);
}

namespace
{
/** User preset files (each with its own gain, -1, -2, ... in the order given), one save, and the
    files the Presets folder must hold afterwards. */
struct UserFolderCase
{
    const char* name;
    // Written to the presets folder in this order, with gains -1, -2, ...
    std::vector<const char*> presetFiles;
    // Written to the legacy folder after those, continuing the gains.
    std::vector<const char*> legacyFiles;
    /** Saves the current values (EQGainLow -30) as the user would. */
    std::function<PresetSaveResult (PresetManager& manager)> save;
    /** Each file of the Presets folder afterwards and its gain; -30 marks the saved one. */
    std::vector<std::pair<const char*, int>> expected;
};

void PrintTo (const UserFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetManagerUserFolder : public PresetManagerTest, public ::testing::WithParamInterface<UserFolderCase>
{
};

/** SAVE over the user preset that the lists call `name`, after loading it. */
std::function<PresetSaveResult (PresetManager&)> saveOver (const char* name)
{
    // Selects the preset by its listed name without loading values, so the -30 set by the test
    // stays, then saves over the loaded preset.
    return [name] (PresetManager& manager)
    {
        manager.setPreset (name, false);
        return manager.savePreset (manager.getLoadedPreset());
    };
}

std::function<PresetSaveResult (PresetManager&)> saveAs (const char* name)
{
    // SAVE AS with agreement to replace already given.
    return [name] (PresetManager& manager)
    { return manager.savePresetAs (name, {}, true); };
}

// For example, CASE, Case and case get -1, -2 and -3. Saving over Case makes it -30 and leaves the
// other two as they were.
const UserFolderCase userFolderCases[] = {
    {"SaveWritesOnlyTheLoadedOfThreeCases", {"CASE", "Case", "case"}, {}, saveOver ("Case"), {{"CASE", -1}, {"Case", -30}, {"case", -3}}},
    // A host state restored after a restart names the preset as the lists did.
    {"SaveAfterARestartWritesTheRestoredPreset", {"CASE", "Case", "case"}, {}, [] (PresetManager& manager)
     {
         // Takes the current state, drops its preset pointer and names the preset case. The
         // manager must then find the preset from the name alone, as after a restart.
         auto restored = manager.getStateLoader().current();
         restored.preset = nullptr;
         restored.presetName = "case";
         // Restores that state with its own parameters. SAVE then writes the preset the restore
         // made loaded, and only case may get -30.
         manager.getStateLoader().restore ([parameters = restored.parameters]
                                           { return parameters; },
                                           restored);
         return manager.savePreset (manager.getLoadedPreset());
     },
     {{"CASE", -1}, {"Case", -2}, {"case", -30}}},
    {"SaveAsOneOfThreeCasesReplacesOnlyIt", {"CASE", "Case", "case"}, {}, saveAs ("Case"), {{"CASE", -1}, {"Case", -30}, {"case", -3}}},
    {"SaveAsANewCaseBesideTwoDeletesNone", {"CASE", "Case"}, {}, saveAs ("cASE"), {{"CASE", -1}, {"Case", -2}, {"cASE", -30}}},
    {"SaveAsReplacesTheOnlyPresetOfThatName", {"my pad", "Other"}, {}, saveAs ("My Pad"), {{"My Pad", -30}, {"Other", -2}}},
    {"SaveAsTrimsTheName", {"spaced"}, {}, saveAs ("  spaced \t"), {{"spaced", -30}}},
    {"SaveMovesALegacyPresetAndTouchesNoOther", {"Other"}, {"Old"}, saveOver ("OLD"), {{"Old", -30}, {"Other", -1}}},
};
} // namespace

// A save writes exactly the preset it names and deletes no other; names that differ only in case
// are presets of their own, listed as typed.
TEST_P (PresetManagerUserFolder, ASaveWritesOnlyItsOwnFile)
{
    // Pre-decrement: the first file gets -1 and the next -2, across both folders.
    int gain = 0;
    for (const auto* name : GetParam().presetFiles)
        writePreset (presetsFolder().getChildFile (juce::String (name) + ".eq3prs"), --gain);
    for (const auto* name : GetParam().legacyFiles)
        writePreset (legacyFolder().getChildFile (juce::String (name) + ".eq3prs"), --gain);
    startManager();
    delegate.setValue ("EQGainLow", -30.0);

    const auto result = GetParam().save (*manager);
    ASSERT_TRUE (result) << result.error;

    juce::StringArray files;
    for (const auto& file : presetsFolder().findChildFiles (juce::File::findFiles, false, "*"))
        files.add (file.getFileName());
    // Both lists are sorted with case mattering, so Case and case stay distinct entries.
    files.sort (false);
    juce::StringArray expectedFiles;
    for (const auto& [name, expectedGain] : GetParam().expected)
    {
        expectedFiles.add (juce::String (name) + ".eq3prs");
        const auto file = presetsFolder().getChildFile (expectedFiles[expectedFiles.size() - 1]);
        EXPECT_TRUE (file.loadFileAsString().contains ("<real>" + juce::String (expectedGain) + "</real>")) << name;
        if (expectedGain == -30)
        {
            // The -30 file is the one saved, so it must be the loaded preset.
            EXPECT_EQ (manager->getLoadedPreset()->file, file) << "the saved preset is the loaded one";
        }
    }
    expectedFiles.sort (false);
    EXPECT_EQ (files, expectedFiles);
    // No case leaves a preset in the legacy folder.
    EXPECT_EQ (legacyFolder().findChildFiles (juce::File::findFiles, false, "*.eq3prs").size(), 0);

    // Every file is listed once, and those whose names differ only in case by their names as typed.
    juce::StringArray listed;
    for (const auto& preset : manager->getPresets())
        if (preset->isUser())
            listed.add (preset->name);
    // One listed user preset per file.
    EXPECT_EQ (listed.size(), files.size());
    // Files whose names differ only in case are listed by their names as typed, so Case shows
    // beside CASE.
    if (files.contains ("Case.eq3prs"))
    {
        EXPECT_TRUE (listed.contains ("Case") && listed.contains ("CASE"));
    }
}

INSTANTIATE_TEST_SUITE_P (Saves, PresetManagerUserFolder, ::testing::ValuesIn (userFolderCases), [] (const auto& info)
                          { return std::string (info.param.name); });

// The favourites text holds any name a preset file can have, quotes, line breaks and escapes
// included, through the real settings file and a restart; a name made of parts of another
// (TWO and LINES beside TWO⏎LINES) is not starred by it.
TEST_F (PresetManagerTest, FavouritesHoldAnyNameAPresetFileCanHave)
{
    // Names with a quote, a line break, text like a percent escape, a backslash and non-ASCII
    // letters, all legal in file names.
    const juce::StringArray starred{"12\" Mix", "Two\nLines", "100%2F done", "Slash\\Back", juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                                                                                    "e \xe2\x9c\x93")};
    // Names made of parts of the starred ones; none of them may come out starred.
    const juce::StringArray plain{"12", "Two", "Lines", "100", "\"Two"};

    for (const auto& name : starred)
        writePreset (presetsFolder().getChildFile (name + ".eq3prs"), -1.0);
    for (const auto& name : plain)
        writePreset (presetsFolder().getChildFile (name + ".eq3prs"), -1.0);

    {
        // A real processor with the real settings file. The block ends before the restart, so this
        // instance is gone by then.
        WavoloEQProcessor processor;
        auto* presetManager = processor.getPresetManager();
        for (const auto& preset : presetManager->getPresets())
            if (preset->isUser() && starred.contains (preset->file.getFileNameWithoutExtension()))
            {
                preset->setIsFavorite (true);
                EXPECT_EQ (presetManager->storeFavourite (preset.get()), "");
            }
        for (const auto& preset : presetManager->getPresets())
            if (preset->isUser() && starred.contains (preset->file.getFileNameWithoutExtension()))
            {
                // Unstarring and starring each one again checks that removing and re-adding a line
                // leaves the other lines intact.
                preset->setIsFavorite (false);
                presetManager->storeFavourite (preset.get());
                preset->setIsFavorite (true);
                presetManager->storeFavourite (preset.get());
            }
    }

    // A new processor reads the stars only from the settings file.
    WavoloEQProcessor restarted;
    for (const auto& preset : restarted.getPresetManager()->getPresets())
        EXPECT_EQ (preset->favourite, preset->isUser() && starred.contains (preset->file.getFileNameWithoutExtension())) << preset->name;

    // A settings file of the older form, quotes around a name with a slash, still reads.
    AppProperties().saveFavoritePresets ("FACTORY/RADIO\n\"PACK/X\"/Y\nUSER/LINES\n");
    // The quoted PACK/X folder matches nothing, and USER/LINES stars LINES but not the two-line
    // name.
    WavoloEQProcessor older;
    for (const auto& preset : older.getPresetManager()->getPresets())
        EXPECT_EQ (preset->favourite, preset->name == "RADIO" || preset->name == "LINES") << preset->name;
}

namespace
{
/** A user preset saved under one name, then SAVE AS under another that is or is not the same
    name (TextRules::sameName), and a search text that finds it. */
struct SameNameCase
{
    const char* label;
    juce::String saved;
    juce::String savedAs;
    // Whether TextRules::sameName takes saved and savedAs as one name, which decides whether SAVE
    // AS must ask.
    bool isSameName;
    // A search text that must find the first saved preset.
    juce::String search;
};

void PrintTo (const SameNameCase& c, std::ostream* os)
{
    *os << c.label;
}

/** `letter` repeated into the longest name the name rules accept. */
juce::String longestName (const juce::String& letter)
{
    juce::String name;

    // Grows by one copy at a time until the rules refuse the next. For the two-byte é that gives
    // 124 copies.
    while (PresetNameRules::isValidName (name + letter, "eq3prs"))
        name += letter;

    return name;
}

std::vector<SameNameCase> sameNameCases()
{
    return {
        {"SmallAcuteThenCapital", L"caf\u00e9", L"CAF\u00c9", true, L"Caf\u00c9"},
        {"SmallDzThenTitleCase", L"\u01c6", L"\u01c5", true, L"\u01c4"},
        {"TitleCaseDzThenCapital", L"\u01c5", L"\u01c4", true, L"\u01c6"},
        {"DotlessIThenCapitalI", L"\u0131l\u0131k", L"ILIK", true, L"ilik"},
        {"SmallIThenCapitalI", L"ilik", L"ILIK", true, L"\u0131lik"},
        {"CapitalIWithDotIsAnotherName", L"istanbul", L"\u0130stanbul", false, L"STANBUL"},
        {"SharpSThenDoubleS", L"Gr\u00fc\u00dfe", L"GR\u00dcSSE", true, L"gr\u00fcsse"},
        {"DecomposedThenComposed", L"Cafe\u0301", L"Caf\u00e9", true, L"caf\u00e9"},
        {"OhmSignThenOmega", L"\u2126 Bass", L"\u03a9 Bass", true, L"\u03c9"},
        {"LongestName", longestName (L"\u00e9"), longestName (L"\u00c9"), true, L"\u00c9\u00c9"},
    };
}

class PresetManagerSameName : public PresetManagerTest, public ::testing::WithParamInterface<SameNameCase>
{
protected:
};
} // namespace

// SAVE AS, search, star, SAVE, a restart and DELETE for names in every script: SAVE AS of the same
// name asks and replaces that one preset, leaving one file named as typed, which keeps the star;
// another name makes a preset of its own. The results are the same under any process locale.
TEST_P (PresetManagerSameName, EveryOperationActsOnTheChosenPresetsFile)
{
    const auto& c = GetParam();
    startManager();
    delegate.setValue ("EQGainLow", -1.0);
    const auto first = manager->savePresetAs (c.saved, {});
    ASSERT_TRUE (first) << first.error;
    auto* saved = manager->getLoadedPreset();
    // Listed under TextRules' upper case of the name as typed.
    EXPECT_EQ (saved->name, TextRules::toUpperCase (c.saved));
    saved->setIsFavorite (true);
    // Stored with no problem, so the star can be followed through a replacing save.
    EXPECT_EQ (manager->storeFavourite (saved), "");

    manager->browserFilter.searchText = c.search;
    const auto found = manager->filterPresets();
    EXPECT_NE (std::find (found.begin(), found.end(), saved), found.end()) << "search " << c.search;

    // The preset browser asks before SAVE AS exactly when this finds a preset.
    EXPECT_EQ (PresetNameMatch::pick (c.savedAs, userPresetNames()) >= 0, c.isSameName);

    // The browser saves with the user's agreement to replace exactly when it asked.
    delegate.setValue ("EQGainLow", -30.0);
    const auto second = manager->savePresetAs (c.savedAs, {}, c.isSameName);
    ASSERT_TRUE (second) << second.error;
    // The remaining file is named as typed the second time. For example, CAFÉ.eq3prs replaces
    // café.eq3prs.
    EXPECT_EQ (manager->getLoadedPreset()->file.getFileNameWithoutExtension(), c.savedAs);
    // One file if the second save replaced the first, two if it made a preset of its own.
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFiles), c.isSameName ? 1 : 2);
    EXPECT_EQ (manager->getLoadedPreset()->favourite, c.isSameName) << "the star stays with the preset it was given";

    delegate.setValue ("EQGainLow", -20.0);
    ASSERT_TRUE (manager->savePreset (manager->getLoadedPreset()));

    // A restart: a new manager rescans the folder and reads the stars from the delegate's text,
    // which outlives the old manager.
    startManager();
    EXPECT_EQ (userPresetNames().size(), c.isSameName ? 1 : 2);
    auto* reread = userPresetWithFile (c.savedAs);
    ASSERT_NE (reread, nullptr);
    EXPECT_EQ (reread->favourite, c.isSameName);
    // The value -20 shows that the SAVE after SAVE AS reached this file.
    ASSERT_TRUE (manager->setPreset (reread));
    EXPECT_EQ (delegate.getValue ("EQGainLow"), -20.0);

    // Deleting removes only this file; a preset of a different name keeps its file and its star.
    ASSERT_TRUE (manager->deletePreset (reread));
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFiles), c.isSameName ? 0 : 1);
    EXPECT_EQ (userPresetWithFile (c.savedAs), nullptr);

    // A deleted starred preset leaves only the header in the stored text.
    if (c.isSameName)
        EXPECT_EQ (delegate.favouritesText, "#favourites 2\n");
    else
        EXPECT_TRUE (userPresetWithFile (c.saved)->favourite);
}

INSTANTIATE_TEST_SUITE_P (Names, PresetManagerSameName, ::testing::ValuesIn (sameNameCases()), [] (const auto& info)
                          { return std::string (info.param.label); });

namespace
{
/** Two files of the same name, which a file system that tells them apart can hold. */
struct SameNamedFilesCase
{
    const char* label;
    juce::String first;
    juce::String second;
    /** Whether the two can be told apart in the list; otherwise only the second is listed. */
    bool bothListed;
};

void PrintTo (const SameNamedFilesCase& c, std::ostream* os)
{
    *os << c.label;
}

class PresetManagerSameNamedFiles : public PresetManagerTest, public ::testing::WithParamInterface<SameNamedFilesCase>
{
};

// Case and case are two rows, while each Unicode pair shows as one.
const SameNamedFilesCase sameNamedFilesCases[] = {
    {"LetterCase", "Case", "case", true},
    {"DecomposedAndComposed", L"Cafe\u0301", L"Caf\u00e9", false},
    {"OhmSignAndOmega", L"\u2126", L"\u03a9", false},
};
} // namespace

// Each file is its own preset: a star and DELETE act on the file chosen, and the other keeps its
// file, its values and its star. Files that no row could tell apart are listed once.
TEST_P (PresetManagerSameNamedFiles, AreEachActedOnThroughTheirOwnFile)
{
    const auto& c = GetParam();
    // Gains -1 and -2 tell the two files apart when loaded.
    writePreset (presetsFolder().getChildFile (c.first + ".eq3prs"), -1.0);
    writePreset (presetsFolder().getChildFile (c.second + ".eq3prs"), -2.0);
    startManager();

    auto* first = userPresetWithFile (c.first);
    auto* second = userPresetWithFile (c.second);
    ASSERT_NE (second, nullptr);
    // first is found only when both are listed.
    EXPECT_EQ (first != nullptr, c.bothListed);
    EXPECT_EQ (userPresetNames().size(), c.bothListed ? 2 : 1);

    if (first == nullptr)
    {
        // The one listed goes; the hidden one shows in its place, unstarred.
        second->setIsFavorite (true);
        manager->storeFavourite (second);
        // After the listed file is deleted, the rescan shows the other file under its own
        // upper-cased name and without the star, which was on the deleted preset.
        ASSERT_TRUE (manager->deletePreset (second));
        ASSERT_NE (userPresetWithFile (c.first), nullptr);
        EXPECT_FALSE (userPresetWithFile (c.first)->favourite);
        EXPECT_EQ (userPresetWithFile (c.first)->name, TextRules::toUpperCase (c.first));
        return;
    }

    EXPECT_NE (first->name, second->name);
    second->setIsFavorite (true);
    EXPECT_EQ (manager->storeFavourite (second), "");

    // Deleting first removes only its file; second keeps its star.
    ASSERT_TRUE (manager->deletePreset (first));
    EXPECT_FALSE (presetsFolder().getChildFile (c.first + ".eq3prs").exists());

    // Checked once in this manager and once after a restart that rescans and rereads the stars.
    for (auto restart : {false, true})
    {
        if (restart)
            startManager();

        auto* kept = userPresetWithFile (c.second);
        ASSERT_NE (kept, nullptr);
        EXPECT_EQ (kept->name, TextRules::toUpperCase (c.second));
        EXPECT_TRUE (kept->favourite) << "restart " << restart;
        ASSERT_TRUE (manager->setPreset (kept));
        // -2 is the second file's own gain.
        EXPECT_EQ (delegate.getValue ("EQGainLow"), -2.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Files, PresetManagerSameNamedFiles, ::testing::ValuesIn (sameNamedFilesCases), [] (const auto& info)
                          { return std::string (info.param.label); });

// Factory presets are named and found the same under any locale, also by stars and host states
// that older versions stored under a Turkish locale ("RADİO").
TEST_F (PresetManagerTest, FactoryNamesAreFoundInEveryFormTheyWereStored)
{
    startManager();
    auto* radio = find ("RADIO", Preset::factoryArchive);
    ASSERT_NE (radio, nullptr);

    // A stored line with a capital dotted I, as a Turkish locale would upper-case radio. It still
    // stars RADIO, beside TELEPHONE.
    delegate.favouritesText = juce::String (L"#favourites 2\nFACTORY/RAD\u0130O\nFACTORY/TELEPHONE\n");
    manager->retrieveFavoritePresets (delegate.favouritesText);
    EXPECT_TRUE (radio->favourite);
    EXPECT_TRUE (find ("TELEPHONE", Preset::factoryArchive)->favourite);

    radio->setIsFavorite (false);
    manager->storeFavourite (radio);
    EXPECT_EQ (delegate.favouritesText, "#favourites 2\nFACTORY/TELEPHONE\n") << "the older line goes with the star";

    // A lower-case search finds only RADIO.
    manager->browserFilter.searchText = "radio";
    EXPECT_EQ (namesOf (manager->filterPresets()), (std::vector<juce::String>{"RADIO"}));

    // A name with the dotted capital I, as an older host state might hold, selects the same
    // preset.
    ASSERT_TRUE (manager->setPreset (juce::String (L"RAD\u0130O"), false));
    EXPECT_EQ (manager->getLoadedPreset(), radio);
}
