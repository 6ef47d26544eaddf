#include "PresetBrowserFixture.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "helpers/Snapshots.h"

using Snapshots::near;

/** The browser at 100 % as the editor shows it: a user preset loaded, two favourites. */
class PresetBrowserSnapshots : public PresetBrowserFixture
{
protected:
    void SetUp() override
    {
        PresetBrowserFixture::SetUp();
        writePreset (presetsFolder().getChildFile ("My Pad.eq3prs"), -1.0, {"ambient"});
        start();
        selectPreset ("RADIO");
        star ("RADIO", true);
        selectPreset ("MY PAD");
        star ("MY PAD", true);
        browser->setVisible (true);
    }

    /** Where a point of `component` lies in the browser. */
    juce::Point<int> inBrowser (juce::Component& component, juce::Point<int> point) const { return browser->getLocalPoint (&component, point); }

    juce::Colour pixel (const juce::Image& image, juce::Point<int> point) const { return image.getPixelAt (point.x, point.y); }

    /** Whether `button`'s left edge, halfway down, is drawn in `colour` (the outline is 2 pixels
        wide and anti-aliased, so the first columns are probed). */
    bool outlinedIn (const juce::Image& image, juce::Button& button, juce::Colour colour) const
    {
        for (int x = 0; x < 3; ++x)
            if (near (pixel (image, inBrowser (button, {x, button.getHeight() / 2})), colour, 40))
                return true;

        return false;
    }

    juce::Image snapshot (const juce::String& name)
    {
        auto image = Snapshots::render (*browser, Kelmor::background);
        Snapshots::write (image, name + "-100");
        return image;
    }
};

TEST_F (PresetBrowserSnapshots, BrowserShowsTheLoadedRowStarsAndButtons)
{
    const auto image = snapshot ("preset-browser");
    auto& list = browser->getPresetList();

    // The loaded preset's row is blue (probed at its right end, clear of the name).
    const auto rowArea = list.getRowPosition (list.getLastRowSelected(), true);
    EXPECT_TRUE (near (pixel (image, inBrowser (list, {rowArea.getRight() - 8, rowArea.getCentreY()})), Kelmor::blue));

    // A favourite's star is filled white in its middle; a plain row's star is hollow.
    auto* radio = itemOf ("RADIO");
    ASSERT_NE (radio, nullptr);
    const auto starCentre = inBrowser (radio->getButton(), radio->getButton().getLocalBounds().getCentre());
    EXPECT_TRUE (near (pixel (image, starCentre), juce::Colours::white, 24));
    auto* plain = itemOf ("RANDOM CROSSOVER");
    ASSERT_NE (plain, nullptr);
    EXPECT_FALSE (near (pixel (image, inBrowser (plain->getButton(), plain->getButton().getLocalBounds().getCentre())), juce::Colours::white, 60));

    // DELETE, enabled for the user preset, is outlined in red; the search field is there.
    auto& deleteButton = browser->getDeleteButton();
    EXPECT_FALSE (outlinedIn (image, browser->getDoneButton(), Kelmor::red));
    EXPECT_TRUE (outlinedIn (image, deleteButton, Kelmor::red));
    EXPECT_GT (browser->getSearchField().getHeight(), 20);
}

TEST_F (PresetBrowserSnapshots, SaveAsDialogShowsTheNameFieldAndBlueSave)
{
    click (browser->getSaveAsButton());
    auto& dialog = browser->getSaveAsDialog();
    type (dialog.getNameField(), "My Pad 2");
    const auto image = snapshot ("save-as-dialog");

    // The panel's frame is dark blue around the fields.
    const auto field = dialog.getNameField().getBounds();
    EXPECT_TRUE (near (pixel (image, {field.getX() - 6, field.getCentreY()}), Kelmor::blue.darker (2.0f)));

    // The enabled SAVE is outlined in blue; the typed name is drawn in the field.
    auto& save = dialog.getSaveButton();
    EXPECT_TRUE (outlinedIn (image, save, Kelmor::blue));
    bool textDrawn = false;

    for (int x = field.getX() + 4; x < field.getCentreX() && ! textDrawn; ++x)
        for (int y = field.getY() + 4; y < field.getBottom() - 4 && ! textDrawn; ++y)
            textDrawn = image.getPixelAt (x, y).getBrightness() > 0.8f;

    EXPECT_TRUE (textDrawn);
}

TEST_F (PresetBrowserSnapshots, OverwriteConfirmationShowsBlueSaveAndGreyCancel)
{
    click (browser->getSaveButton());
    auto& confirmation = browser->getConfirmDialog();
    ASSERT_TRUE (confirmation.isVisible());
    const auto image = snapshot ("confirm-overwrite");

    auto& action = confirmation.getActionButton();
    auto& cancel = confirmation.getCancelButton();
    EXPECT_TRUE (outlinedIn (image, action, Kelmor::blue));
    EXPECT_TRUE (outlinedIn (image, cancel, juce::Colours::grey));
    EXPECT_FALSE (outlinedIn (image, cancel, Kelmor::blue));
}
