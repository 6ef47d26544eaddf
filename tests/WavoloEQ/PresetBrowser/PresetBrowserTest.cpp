/*
 * Drives the preset browser of a real processor and editor, set up by the fixture, through what a
 * user does with it: listing folders and filtering, wrapping arrows, save, save-as and delete with
 * their confirmations, reported failures, keyboard use, favourites shared between instances, and
 * presets damaged on disk. Each test writes its user presets into the cleared data root before
 * `start()`, so that they are listed when the processor is built. Clicks and typing go through the
 * fixture's helpers, which run the message loop afterwards so that posted work is done before the
 * checks.
 */
#include "PresetBrowserFixture.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/Processors/AppProperties.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/Snapshots.h"

#include <sys/stat.h>

namespace
{
using Names = std::vector<juce::String>;

/** The 39 factory presets, in list order. */
Names factoryNames()
{
    // The factory names are read from the factory folder on disk, so a new factory file changes
    // only the count checked by the listing test.
    Names result;

    // Only `.eq3prs` files directly in the folder are taken. Names are upper-cased with the same
    // text rules the list uses, so they compare equal to the rows.
    for (const auto& file : juce::File (WAVOLO_FACTORY_PRESETS_DIR).findChildFiles (juce::File::findFiles, false, "*.eq3prs"))
        result.push_back (TextRules::toUpperCase (file.getFileNameWithoutExtension()));

    // The directory order is not defined, so the names are sorted; the FACTORY folder is expected
    // to list them in exactly this order.
    std::sort (result.begin(), result.end());
    return result;
}
} // namespace

// An empty subclass, so these tests run under their own suite name with the fixture's set-up and
// tear-down.
class PresetBrowserTest : public PresetBrowserFixture
{
};

TEST_F (PresetBrowserTest, ListsEveryFolderAndTheirPresets)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();

    // The four folders always come in this fixed order, whatever presets exist.
    EXPECT_EQ (names (browser->getDirectoryList()), (Names{"ALL", "USER", "FAVOURITES", "FACTORY"}));

    auto all = factoryNames();
    ASSERT_EQ (all.size(), 39u);
    // `lower_bound` places the user preset where sorting puts it among the factory names, so ALL
    // is expected to merge both kinds in one sorted run.
    all.insert (std::lower_bound (all.begin(), all.end(), "MY PAD"), "MY PAD");
    // DEFAULT heads ALL ahead of the sorted names. It is not one of the factory files, since
    // FACTORY below equals `factoryNames()`.
    all.insert (all.begin(), "DEFAULT");
    EXPECT_EQ (presetNames(), all);

    selectDirectory ("USER");
    EXPECT_EQ (presetNames(), (Names{"MY PAD"}));
    selectDirectory ("FACTORY");
    EXPECT_EQ (presetNames(), factoryNames());
    selectDirectory ("FAVOURITES");
    // SetUp cleared the data root, so there is no settings file and no preset is starred yet.
    EXPECT_TRUE (presetNames().empty());
}

TEST_F (PresetBrowserTest, SearchTextAndCategoryTagsFilterTheList)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0, {"ambient"});
    start();

    // The search ignores case and matches anywhere in the name: "pad" finds one factory preset and
    // the user preset.
    type (browser->getSearchField(), "pad");
    EXPECT_EQ (presetNames(), (Names{"BREATHING PAD", "MY PAD"}));

    type (browser->getSearchField(), "");
    // The test relies on VOCAL being the last category tag; the assertion stops it early if the
    // tag order changes.
    auto& vocal = *browser->getCategoriesSelector().getTags().back();
    ASSERT_EQ (vocal.getButtonText(), "VOCAL");
    vocal.setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (presetNames().size(), 5u);

    // Each remaining row must carry the lower-case category; a missing one is reported with the
    // row's name.
    for (auto* object : rows (browser->getPresetList()))
    {
        const auto& categories = dynamic_cast<Preset*> (object)->categories;
        EXPECT_NE (std::find (categories.begin(), categories.end(), "vocal"), categories.end()) << object->name;
    }

    // Text and tag filter together, so only vocal presets whose name contains "presence" remain.
    type (browser->getSearchField(), "presence");
    EXPECT_EQ (presetNames(), (Names{"VOCAL PRESENCE"}));
}

TEST_F (PresetBrowserTest, NextAndPreviousWrapAroundTheList)
{
    start();
    // The last row of ALL, the folder the browser opens on.
    const auto last = presetNames().back();

    selectPreset (last);
    // Next from the last row wraps to the first, DEFAULT; previous from the first wraps back to
    // the last.
    browser->nextPreset (manager().getLoadedPreset());
    EXPECT_EQ (loadedName(), "DEFAULT");

    browser->previousPreset (manager().getLoadedPreset());
    EXPECT_EQ (loadedName(), last);

    // A preset that is not listed: next gives the first row, previous the last.
    selectDirectory ("FACTORY");
    // The arrows take the reference preset as an argument rather than reading the loaded one,
    // which lets this call start from a preset outside FACTORY.
    browser->nextPreset (manager().getPresets().front().get());
    EXPECT_EQ (loadedName(), presetNames().front());
    browser->previousPreset (manager().getPresets().front().get());
    EXPECT_EQ (loadedName(), presetNames().back());
}

TEST_F (PresetBrowserTest, SaveAndDeleteAreEnabledOnlyWhileAUserPresetIsLoaded)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();
    // DEFAULT is loaded at start and is not a user preset, so save is off; a factory preset keeps
    // it off.
    EXPECT_FALSE (browser->getSaveButton().isEnabled());

    selectPreset ("RADIO");
    EXPECT_FALSE (browser->getSaveButton().isEnabled());
    EXPECT_FALSE (browser->getDeleteButton().isEnabled());

    selectPreset ("MY PAD");
    EXPECT_TRUE (browser->getSaveButton().isEnabled());
    EXPECT_TRUE (browser->getDeleteButton().isEnabled());

    // Delete only asks first; the file goes when the question's DELETE button is pressed.
    click (browser->getDeleteButton());
    auto& confirmation = browser->getConfirmDialog();
    ASSERT_TRUE (confirmation.isVisible());
    EXPECT_EQ (confirmation.getMessage(), "Are you sure you want to delete the preset \"MY PAD\"?") << "the question names the preset";
    EXPECT_EQ (confirmation.getActionButton().getButtonText(), "DELETE");
    click (confirmation.getActionButton());

    // After the delete, the file, the loaded preset, the row and the selection are all gone, and
    // both buttons are off again.
    EXPECT_FALSE (presetsFolder().getChildFile ("My Pad.eq3prs").exists());
    EXPECT_EQ (manager().getLoadedPreset(), nullptr);
    EXPECT_EQ (rowOf (browser->getPresetList(), "MY PAD"), -1);
    EXPECT_EQ (browser->getPresetList().getLastRowSelected(), -1);
    EXPECT_FALSE (browser->getSaveButton().isEnabled());
    EXPECT_FALSE (browser->getDeleteButton().isEnabled());

    // With no user preset loaded, a save request from the header opens the save-as dialog.
    header().onSavePreset();
    EXPECT_TRUE (browser->getSaveAsDialog().isVisible());
}

TEST_F (PresetBrowserTest, SaveAsWritesThePresetAndSelectsItWithoutReloading)
{
    start();
    // The parameter change is recorded in its own undo transaction, so `canUndo()` at the end
    // shows that saving did not load the new preset and reset the state.
    processor->getUndoManager().beginNewTransaction();
    ProcessorHarness::setParameter (*processor, "EQGainLow", -9.0f);
    processor->getCurrentTreeState();
    // The value after the change, compared with the value after the save.
    const auto gainLow = processor->getValueTreeState().getRawParameterValue ("EQGainLow")->load();
    ASSERT_TRUE (processor->getUndoManager().canUndo());
    ASSERT_TRUE (manager().modified);

    click (browser->getSaveAsButton());
    auto& dialog = browser->getSaveAsDialog();
    ASSERT_TRUE (dialog.isVisible());
    type (dialog.getNameField(), "My Lead");
    // The second tag is the one written as "bass", as the file check below shows.
    dialog.getCategoriesSelector().getTags()[1]->setToggleState (true, juce::sendNotificationSync);
    click (dialog.getSaveButton());

    const auto file = presetsFolder().getChildFile ("My Lead.eq3prs");
    ASSERT_TRUE (file.existsAsFile());
    // Categories are stored as `<string>` entries in the preset's plist.
    EXPECT_TRUE (file.loadFileAsString().contains ("<string>bass</string>"));
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (loadedName(), "MY LEAD");
    EXPECT_TRUE (manager().getLoadedPreset()->isUser());
    EXPECT_EQ (browser->getPresetList().getLastRowSelected(), rowOf (browser->getPresetList(), "MY LEAD"));
    EXPECT_TRUE (browser->getSaveButton().isEnabled());
    // The saved preset becomes the loaded one and no longer counts as modified.
    EXPECT_FALSE (manager().modified);

    // Not loaded again: the undo history and the values are as they were.
    EXPECT_TRUE (processor->getUndoManager().canUndo());
    EXPECT_EQ (*processor->getValueTreeState().getRawParameterValue ("EQGainLow"), gainLow);
}

TEST_F (PresetBrowserTest, TheSaveAsDialogOffersOnlyNamesTheManagerAccepts)
{
    start();
    auto& dialog = browser->getSaveAsDialog();
    click (browser->getSaveAsButton());

    // The refused names are blank, dot-only, containing a path separator, containing a control
    // character, or 250 characters long.
    const std::vector<juce::String> refused{"   ", ".", "..", "a/b", "a\\b", "tab\there", juce::String::repeatedString ("x", 250)};

    for (const auto& name : refused)
    {
        type (dialog.getNameField(), name);
        EXPECT_FALSE (dialog.getSaveButton().isEnabled()) << name;
        // Every refused name shows a reason, so the user sees why SAVE is off.
        EXPECT_TRUE (dialog.getReason().isNotEmpty()) << name;

        // Return in the field saves nothing either.
        dialog.saveAs();
        EXPECT_TRUE (dialog.isVisible()) << name;
    }

    // No refused name created a file.
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFiles), 0);

    // An empty field disables SAVE but shows no reason, because the user has not typed anything
    // yet.
    type (dialog.getNameField(), "");
    EXPECT_FALSE (dialog.getSaveButton().isEnabled());
    EXPECT_TRUE (dialog.getReason().isEmpty());

    type (dialog.getNameField(), "Fine Name");
    EXPECT_TRUE (dialog.getSaveButton().isEnabled());
    EXPECT_TRUE (dialog.getReason().isEmpty());
}

TEST_F (PresetBrowserTest, SavingAsAnExistingNameAsksFirstAndCancelLeavesTheFile)
{
    // The file is written before `start()`, so the browser lists MY PAD.
    const auto file = presetsFolder().getChildFile ("My Pad.eq3prs");
    writePreset (file, -1.0);
    start();
    // The exact bytes, so the cancel check below catches any rewrite, not only a change of value.
    juce::MemoryBlock before;
    file.loadFileAsData (before);
    // -60 marks the current state, so the overwritten file can be told from the old one with -1.
    ProcessorHarness::setParameter (*processor, "EQGainLow", -60.0f);

    auto& dialog = browser->getSaveAsDialog();
    auto& confirmation = browser->getConfirmDialog();
    // Each step runs the message loop through the fixture's helpers, so the dialog is open before
    // typing and the click's work is done before the checks.
    const auto saveAs = [&] (const juce::String& name)
    {
        click (browser->getSaveAsButton());
        type (dialog.getNameField(), name);
        click (dialog.getSaveButton());
    };

    // Lower-case "my pad" still matches "My Pad", so names compare without case; the question
    // quotes the name as typed.
    saveAs ("my pad");
    ASSERT_TRUE (confirmation.isVisible());
    EXPECT_EQ (confirmation.getMessage(), "Are you sure you want to overwrite the preset \"my pad\"?");
    EXPECT_EQ (confirmation.getActionButton().getButtonText(), "SAVE");
    click (confirmation.getCancelButton());

    juce::MemoryBlock after;
    file.loadFileAsData (after);
    EXPECT_EQ (after, before);
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFiles), 1);

    // Confirmed: the one preset of that name now holds the current values.
    saveAs ("MY PAD");
    click (confirmation.getActionButton());
    const auto files = presetsFolder().findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0].loadFileAsString().contains ("<real>-60</real>"));
    EXPECT_EQ (loadedName(), "MY PAD");
}

// Another instance saves a preset of the name typed after this browser read its list, and again
// while the question is open: the save asks, and asks again, before it replaces the file as it is.
TEST_F (PresetBrowserTest, APresetSavedElsewhereMeanwhileBringsTheQuestionBack)
{
    start();
    ProcessorHarness::setParameter (*processor, "EQGainLow", -60.0f);
    const auto file = presetsFolder().getChildFile ("Shared.eq3prs");
    auto& dialog = browser->getSaveAsDialog();
    auto& confirmation = browser->getConfirmDialog();

    click (browser->getSaveAsButton());
    // Written after the dialog opened, so the browser's list does not hold "Shared" when the name
    // is typed.
    writePreset (file, -11.0);
    type (dialog.getNameField(), "Shared");
    click (dialog.getSaveButton());
    // The question comes from the file on disk, not from the list read earlier; the file is left
    // untouched until the answer.
    ASSERT_TRUE (confirmation.isVisible()) << "asked, though the list had no such preset";
    EXPECT_TRUE (file.loadFileAsString().contains ("<real>-11</real>"));

    // The file is replaced while the question is open. Confirming then has to ask again rather
    // than overwrite contents the user was not asked about.
    file.deleteFile();
    writePreset (file, -22.0);
    click (confirmation.getActionButton());
    ASSERT_TRUE (confirmation.isVisible()) << "asked again about the file as it is now";
    EXPECT_TRUE (file.loadFileAsString().contains ("<real>-22</real>"));

    // With no further change on disk, this confirmation writes the current -60.
    click (confirmation.getActionButton());
    EXPECT_FALSE (confirmation.isVisible());
    EXPECT_TRUE (file.loadFileAsString().contains ("<real>-60</real>"));
    EXPECT_EQ (loadedName(), "SHARED");
}

TEST_F (PresetBrowserTest, SaveWritesTheLoadedPresetsOwnFile)
{
    // The category is given so the check below shows that a save keeps the preset's categories.
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0, {"ambient"});
    start();
    selectPreset ("MY PAD");
    ProcessorHarness::setParameter (*processor, "EQGainLow", 24.0f);

    // Saving over the loaded preset's own file also asks first.
    click (browser->getSaveButton());
    ASSERT_TRUE (browser->getConfirmDialog().isVisible());
    click (browser->getConfirmDialog().getActionButton());

    const auto files = presetsFolder().findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (files.size(), 1);
    // The file keeps its original name and case rather than the upper-case name shown in the list.
    EXPECT_EQ (files[0].getFileName(), "My Pad.eq3prs");
    EXPECT_TRUE (files[0].loadFileAsString().contains ("<real>24</real>"));
    EXPECT_TRUE (files[0].loadFileAsString().contains ("<string>ambient</string>"));
    EXPECT_EQ (loadedName(), "MY PAD");
    EXPECT_FALSE (manager().modified);
}

TEST_F (PresetBrowserTest, ASaveThatFailsOnDiskIsReported)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();
    selectPreset ("MY PAD");

    {
        // Inside this block the helper's zero size limit makes the write fail, as a full disk
        // would. The block ends before the checks, so the limit does not affect the rest of the
        // test.
        const ScopedFileSizeLimit fullDisk (0);
        click (browser->getSaveButton());
        click (browser->getConfirmDialog().getActionButton());
    }

    EXPECT_TRUE (alert().isVisible());
    EXPECT_TRUE (alert().getMessage().contains ("could not be written")) << alert().getMessage();
}

TEST_F (PresetBrowserTest, ConfirmationsPutTheFocusOnCancelSoReturnAndEscapeCancel)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();
    openInWindow();
    selectPreset ("MY PAD");
    auto& confirmation = browser->getConfirmDialog();

    // The same run is made once with each key; both must cancel.
    for (const auto key : {juce::KeyPress::returnKey, juce::KeyPress::escapeKey})
    {
        click (browser->getDeleteButton());
        ASSERT_TRUE (confirmation.isVisible());
        // The question opens with the focus on its cancel button, so either key answers it without
        // deleting.
        EXPECT_TRUE (confirmation.getCancelButton().hasKeyboardFocus (false));

        // The key goes through the window's peer, as a typed key does, so it reaches whatever has
        // the focus.
        browser->getPeer()->handleKeyPress (juce::KeyPress (key));
        MessageLoop::runFor (1);

        EXPECT_FALSE (confirmation.isVisible()) << key;
        EXPECT_TRUE (presetsFolder().getChildFile ("My Pad.eq3prs").existsAsFile()) << key;
        // After the question closes, the focus goes back to the search field.
        EXPECT_TRUE (browser->getSearchField().hasKeyboardFocus (false)) << key;
    }
}

TEST_F (PresetBrowserTest, KeyboardTypesIntoTheSearchMovesWithArrowsAndLoadsWithReturn)
{
    start();
    openInWindow();
    auto* peer = browser->getPeer();
    // The browser opens with the search field focused, so typing needs no click first.
    ASSERT_TRUE (browser->getSearchField().hasKeyboardFocus (false));

    // Each character is sent as a key press carrying its text, as typing does.
    for (const auto character : juce::String ("bass"))
        peer->handleKeyPress (juce::KeyPress (character, {}, character));

    MessageLoop::runFor (1);
    EXPECT_EQ (browser->getSearchField().getText(), "bass");
    ASSERT_EQ (presetNames(), (Names{"BASS CUTOUT", "BASS PUMP", "BASS SPLITTER", "SIXTEENTH GATE BASS"}));

    // Down, down, up ends on row 0, and the arrows only move the selection; DEFAULT stays loaded.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (browser->getPresetList().getLastRowSelected(), 0);
    EXPECT_EQ (loadedName(), "DEFAULT") << "arrows only move";

    // One more Down reaches row 1, BASS PUMP, and Return loads it.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (loadedName(), "BASS PUMP");

    // Escape closes the browser.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    MessageLoop::runFor (1);
    EXPECT_FALSE (browser->isVisible());
}

// The browser opens on ALL with ALL chosen, and hides the editor beneath it wholly: nothing of a
// background drawn under it shows through its empty parts.
TEST_F (PresetBrowserTest, OpensOnAllChosenAndHidesWhatIsBeneath)
{
    start();
    browser->setVisible (true);
    EXPECT_EQ (browser->getDirectoryList().getLastRowSelected(), rowOf (browser->getDirectoryList(), "ALL"));

    // The background is magenta, a colour the browser does not use, so any magenta pixel shows an
    // area left undrawn.
    const auto image = Snapshots::render (*browser, juce::Colours::magenta);
    // A margin of a twentieth of the height leaves out the edges; a browser 400 px tall is probed
    // from 20 px inside.
    const auto inner = browser->getLocalBounds().reduced (browser->getHeight() / 20);
    EXPECT_FALSE (Snapshots::contains (image.getClippedImage (inner), juce::Colours::magenta, 60));
}

TEST_F (PresetBrowserTest, OpeningShowsTheLoadedPreset)
{
    start();
    // The preset is selected while the browser is hidden, and the list is scrolled to the top, so
    // the selected last row is out of view before opening.
    browser->setVisible (false);
    selectPreset (presetNames().back());
    auto& list = browser->getPresetList();
    list.getViewport()->setViewPosition (0, 0);

    browser->setVisible (true);

    const auto row = list.getLastRowSelected();
    const auto rowArea = list.getRowPosition (row, true);
    // Opening has to scroll the selected row wholly into the list's visible bounds.
    EXPECT_TRUE (list.getLocalBounds().contains (rowArea)) << rowArea.toString();
}

TEST_F (PresetBrowserTest, StarsGoToTheSettingsFileAndTwoInstancesKeepEachOthers)
{
    start();
    // A second processor in the same data root shares the settings file with the first.
    auto other = ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo);
    star ("RADIO", true);
    // The settings text is a header line, then one folder/name line for each starred preset.
    EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "#favourites 2\nFACTORY/RADIO\n");

    // The other instance has not read the file since it started, and stars another preset.
    auto* otherManager = other->getPresetManager();
    auto* telephone = std::find_if (otherManager->getPresets().begin(), otherManager->getPresets().end(), [] (const auto& p)
                                    { return p->name == "TELEPHONE"; })
                          ->get();
    // Setting the flag and then storing it is what a star click does in the other instance.
    telephone->setIsFavorite (true);
    otherManager->storeFavourite (telephone);
    // Storing adds to what the file holds instead of writing the other instance's stale set, so
    // RADIO is kept.
    EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "#favourites 2\nFACTORY/RADIO\nFACTORY/TELEPHONE\n");

    // Opening the browser reads them again.
    browser->setVisible (false);
    browser->setVisible (true);
    selectDirectory ("FAVOURITES");
    EXPECT_EQ (presetNames(), (Names{"RADIO", "TELEPHONE"}));

    // Unstarring one here keeps the other's, also when the other instance, which still holds the
    // star taken away here, closes.
    star ("RADIO", false);
    // The other instance closes after the unstar, and the file still has only TELEPHONE, so
    // closing does not write back its own RADIO star.
    other.reset();
    EXPECT_EQ (AppProperties().retrieveFavoritePresets(), "#favourites 2\nFACTORY/TELEPHONE\n");
}

// A listed preset that cannot be loaded keeps the sound, says why on the message overlay, and the
// list goes back to the loaded preset.
TEST_F (PresetBrowserTest, APresetThatCannotBeLoadedSaysWhyAndKeepsTheSelection)
{
    // Two ways a listed preset can fail: its file deleted, or its contents replaced by 200000
    // nested, unclosed `<dict>` tags.
    const std::pair<const char*, std::function<void (const juce::File&)>> damages[] = {
        {"GONE", [] (const juce::File& file)
         { file.deleteFile(); }},
        {"GARBLED", [] (const juce::File& file)
         { file.replaceWithText ("<plist>" + juce::String::repeatedString ("<dict>", 200000)); }},
    };
    // Both files are valid before `start()`, so both are listed.
    for (const auto& [name, damage] : damages)
        writePreset (presetsFolder().getChildFile (juce::String (name) + ".eq3prs"), -6.0);
    start();
    // RADIO is the sound that each failed load must leave in place.
    selectPreset ("RADIO");

    for (const auto& [name, damage] : damages)
    {
        // Damaged while the browser is open, after it listed the preset.
        header().onPresetClick();
        ASSERT_TRUE (browser->isVisible());
        damage (presetsFolder().getChildFile (juce::String (name) + ".eq3prs"));
        selectPreset (name);

        EXPECT_EQ (loadedName(), "RADIO") << name;
        EXPECT_TRUE (alert().isVisible()) << name;
        EXPECT_TRUE (alert().getMessage().contains (juce::String ("\"") + name + "\" cannot be loaded")) << alert().getMessage();
        EXPECT_EQ (browser->getPresetList().getLastRowSelected(), rowOf (browser->getPresetList(), "RADIO")) << name;
        // The manager's selection also returns to the loaded preset, not only the list row.
        EXPECT_EQ (manager().getSelectedPreset(), manager().getLoadedPreset()) << name;
    }
}

// Each opening reads the user folders again, clears the search and shows the loaded preset, also
// when the folder chosen before leaves it out.
TEST_F (PresetBrowserTest, OpeningRescansClearsTheSearchAndShowsTheLoadedPreset)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();
    header().onPresetClick();
    selectPreset ("RADIO");
    type (browser->getSearchField(), "default");
    ASSERT_EQ (presetNames(), (Names{"DEFAULT"}));

    // Added and removed while the browser is open.
    writePreset (presetsFolder().getChildFile ("Added.eq3prs"), -2.0);
    presetsFolder().getChildFile ("My Pad.eq3prs").deleteFile();
    // The first click closes the open browser and the second opens it again, which rescans the
    // folders and clears the search.
    header().onPresetClick();
    header().onPresetClick();

    EXPECT_EQ (browser->getSearchField().getText(), "");
    EXPECT_NE (rowOf (browser->getPresetList(), "ADDED"), -1);
    EXPECT_EQ (rowOf (browser->getPresetList(), "MY PAD"), -1);
    auto& list = browser->getPresetList();
    EXPECT_EQ (list.getLastRowSelected(), rowOf (list, "RADIO"));

    // FAVOURITES holds nothing: the reopened browser turns to ALL, scrolled to RADIO.
    selectDirectory ("FAVOURITES");
    ASSERT_TRUE (presetNames().empty());
    header().onPresetClick();
    // Scrolled to the top between closing and reopening, so the visibility check below shows that
    // opening scrolled to RADIO.
    list.getViewport()->setViewPosition (0, 0);
    header().onPresetClick();

    EXPECT_EQ (browser->getDirectoryList().getLastRowSelected(), rowOf (browser->getDirectoryList(), "ALL"));
    ASSERT_EQ (list.getLastRowSelected(), rowOf (list, "RADIO"));
    EXPECT_TRUE (list.getLocalBounds().contains (list.getRowPosition (list.getLastRowSelected(), true)));
}

// Deleting the loaded user preset: the header no longer names it, and the arrows go on from its
// place in the list.
TEST_F (PresetBrowserTest, DeletingTheLoadedPresetUnnamesItAndTheArrowsGoOnFromItsPlace)
{
    writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
    start();

    for (const bool next : {true, false})
    {
        // Written again each round, since the previous round deleted it; the next two clicks
        // reopen the browser so it lists the file.
        writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0);
        header().onPresetClick();
        header().onPresetClick();
        const auto names = presetNames();
        const auto place = rowOf (browser->getPresetList(), "MY PAD");
        // MY PAD must not be the first row, so the previous arrow has a row before it.
        ASSERT_GT (place, 0);
        selectPreset ("MY PAD");

        click (browser->getDeleteButton());
        click (browser->getConfirmDialog().getActionButton());
        // The header is refreshed by hand so its preset name reflects the deletion.
        header().updateUI();

        EXPECT_EQ (header().getPresetNameButton().getButtonText(), PluginHeader::noPresetName);
        (next ? header().getNextArrow() : header().getPreviousArrow()).triggerClick();
        MessageLoop::runFor (1);
        // The names were taken before the delete. If MY PAD was row 20, next loads `names[21]` and
        // previous loads `names[19]`.
        EXPECT_EQ (loadedName(), names[static_cast<std::size_t> (next ? place + 1 : place - 1)]) << next;
        header().updateUI();
        EXPECT_EQ (header().getPresetNameButton().getButtonText(), loadedName());
    }
}

// Every star that the settings file cannot keep is refused the same way: the user is told why, and
// the list shows it unstarred.
TEST_F (PresetBrowserTest, EveryStarThatCannotBeSavedIsRefusedAndReported)
{
    start();
    const auto settings = AppProperties().getFile();
    // A read-only settings file makes every attempt to store a star fail.
    ASSERT_EQ (::chmod (settings.getFullPathName().toRawUTF8(), 0444), 0);

    header().onPresetClick();
    star ("RADIO", true);
    EXPECT_TRUE (alert().isVisible());
    EXPECT_TRUE (alert().getMessage().contains ("Favourites cannot be saved")) << alert().getMessage();
    EXPECT_TRUE (alert().getMessage().contains ("read-only")) << alert().getMessage();

    // The refused star is taken back in the preset itself, not only in the drawing.
    EXPECT_FALSE (dynamic_cast<Preset*> (itemOf ("RADIO")->getObject())->favourite);

    // The alert is hidden, so the check below sees that a second refusal shows it again.
    alert().setVisible (false);
    header().onPresetClick();
    star ("TELEPHONE", true);
    EXPECT_TRUE (alert().isVisible()) << "told every time";
    EXPECT_FALSE (dynamic_cast<Preset*> (itemOf ("TELEPHONE")->getObject())->favourite);
    EXPECT_FALSE (dynamic_cast<Preset*> (itemOf ("RADIO")->getObject())->favourite);
}

// A user preset named like a factory preset: ALL and FAVOURITES list both, and the user's row
// carries the USER tag, so the two (and which of them is starred) can be told apart.
TEST_F (PresetBrowserTest, AUserPresetNamedLikeAFactoryPresetIsTagged)
{
    // A user preset with the same name as the factory preset RADIO.
    writePreset (presetsFolder().getChildFile ("Radio.eq3prs"), -1.0);
    start();
    header().onPresetClick();
    manager().setPreset ("RADIO", false);

    // Looks for the RADIO row of the given kind in a folder and checks for bright pixels in the
    // right tenth of its row, where the tag is drawn. A row 300 px wide is probed from x = 270 on.
    const auto rightEndIsDrawn = [this] (const juce::String& folder, bool user)
    {
        selectDirectory (folder);
        auto& list = browser->getPresetList();
        for (int row = 0; row < static_cast<int> (rows (list).size()); ++row)
            if (auto* preset = dynamic_cast<Preset*> (rows (list)[static_cast<std::size_t> (row)]); preset->name == "RADIO" && preset->isUser() == user)
            {
                list.scrollToEnsureRowIsOnscreen (row);
                auto* item = list.getComponentForRowNumber (row);
                const auto image = item->createComponentSnapshot (item->getLocalBounds());
                for (int x = image.getWidth() * 9 / 10; x < image.getWidth(); ++x)
                    for (int y = 0; y < image.getHeight(); ++y)
                        if (image.getPixelAt (x, y).getBrightness() > 0.7f)
                            return true;
                return false;
            }
        // No matching row counts as a failure, not as a missing tag.
        ADD_FAILURE() << "no " << (user ? "user" : "factory") << " RADIO in " << folder;
        return false;
    };

    EXPECT_TRUE (rightEndIsDrawn ("ALL", true));
    EXPECT_FALSE (rightEndIsDrawn ("ALL", false));

    // Stars only the user RADIO and tells the header, as its star button would.
    for (const auto& preset : manager().getPresets())
        if (preset->name == "RADIO" && preset->isUser())
        {
            preset->setIsFavorite (true);
            header().onPresetFav (preset.get());
        }
    selectDirectory ("FAVOURITES");
    ASSERT_EQ (presetNames(), (Names{"RADIO"}));
    EXPECT_TRUE (rightEndIsDrawn ("FAVOURITES", true));

    selectDirectory ("ALL");
    // The picture is written out to be looked at; nothing is checked against it.
    Snapshots::write (Snapshots::render (*browser, Kelmor::background), "preset-browser-user-tag-100");
}
