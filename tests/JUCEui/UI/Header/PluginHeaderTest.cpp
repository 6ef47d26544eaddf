/*
 * Tests PluginHeader's layout, preset arrows, delegate calls, links and update notice against a
 * TestEffectProcessor whose preset manager reads factory presets from an in-memory zip. makeHeader
 * builds a header that uses one parsed SVG for both logos, with an optional VersionCheck and link
 * launcher. RecordingDelegate records what the header asks of its delegate. Button clicks travel
 * through the message loop, so tests run the loop before checking. updateUI is the tick that
 * brings preset-name changes and the version result into the header.
 */
#include "JUCEui/UI/Header/PluginHeader.h"
#include "helpers/LocalHttpServer.h"
#include "helpers/MessageLoop.h"
#include "helpers/TestZip.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** Records the header's requests. */
struct RecordingDelegate : PluginHeaderDelegate
{
    // Only selections, randomize, undo, redo and browser openings are recorded. The other
    // callbacks do nothing.
    void onPresetDirectorySelected (PresetDirectory*) override {}
    void onPresetSelected (Preset* preset) override { selected.push_back (preset); }
    void savePreset (Preset*) override {}
    void savePresetAs (juce::String, std::vector<juce::String>, bool) override {}
    void deletePreset (Preset*) override {}
    void onSelectedCategoriesChanged (std::vector<juce::String>) override {}
    void onSearchStringChanged (juce::String) override {}
    void onPresetFav (Preset*) override {}
    void onRandomize() override { ++randomizes; }
    void onUndo() override { ++undos; }
    void onRedo() override { ++redos; }
    void onPresetBrowserOpened() override { ++browserOpenings; }

    // Pointers into the preset manager's list, in the order the header requested them.
    std::vector<Preset*> selected;
    int randomizes = 0, undos = 0, redos = 0, browserOpenings = 0;
};

std::unique_ptr<juce::XmlElement> squareSvg()
{
    // A 10 by 10 white square, enough for a drawable logo without any resource file.
    return juce::parseXML (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#fff"/></svg>)");
}

std::unique_ptr<PluginHeader> makeHeader (const VersionCheck* check = nullptr, LinkLauncher openLink = nullptr)
{
    // Static, so the parsed XML stays alive for every header that receives its raw pointer.
    static const auto logo = squareSvg();
    return std::make_unique<PluginHeader> (logo.get(), logo.get(), PluginHeader::Product{"KELMOR Wavolo EQ", "1.2.0", "wavolo-eq"}, check, std::move (openLink));
}

/** A test effect with three factory presets besides its default preset. */
std::unique_ptr<TestEffectProcessor> makeProcessorWithFactoryPresets()
{
    // Builds a plist preset body that sets Gain to the given value.
    const auto preset = [] (const char* gainDb)
    { return juce::String ("<plist version=\"1.0\"><dict><key>Gain</key><real>") + gainDb + "</real></dict></plist>"; };
    // Static, so the archive's bytes, passed on as a pointer and a size, stay valid for every
    // processor built here. The two directory entries with empty bodies put the folders themselves
    // into the zip.
    static const auto archive = TestZip::make ({{"Presets/", ""},
                                                {"Presets/Factory/", ""},
                                                {"Presets/Factory/Bright.testprs", preset ("6")},
                                                {"Presets/Factory/Dark.testprs", preset ("-6")},
                                                {"Presets/Factory/Quiet.testprs", preset ("-24")}});
    // With the default preset named "Default", the tests below treat index 0 as the default and
    // indexes 1 to 3 as the factory presets.
    return std::make_unique<TestEffectProcessor> (std::make_unique<PresetManager> ("testprs", PresetManager::PresetsBinData{archive.getData(), static_cast<int> (archive.getSize())}, "Default",
                                                                                   std::make_unique<PresetParser>()));
}

bool isSquare (const juce::Component& component, int side)
{
    return component.getWidth() == side && component.getHeight() == side;
}
} // namespace

// Parameterised by editor scale, relative to a window 390 pixels high.
class PluginHeaderLayout : public ::testing::TestWithParam<float>
{
};

// At every editor scale: the square elements share the inner height, the preset area is centred,
// redo touches undo, the product text ends before the preset area and nothing leaves the header.
TEST_P (PluginHeaderLayout, ElementsKeepTheirPlacesAtEveryScale)
{
    WindowScale scale;
    scale.initValues (390.0f, false, false);
    // The base height is 390 and the current height is 390 times the scale, so the header height
    // and the margins follow the scale.
    scale.setCurrentWindowHeight (390.0f * GetParam());
    auto header = makeHeader();
    header->setWindowScale (scale);
    // The width scales from 850 in the same way: 680, 850 and 1275 pixels at 0.8, 1 and 1.5.
    const auto width = static_cast<int> (850.0f * GetParam());
    header->setBounds (0, 0, width, static_cast<int> (scale.getHeaderHeight()));

    // A square's side is the header height less one vertical margin above and one below.
    const auto side = header->getHeight() - 2 * static_cast<int> (scale.getVerticalMargin());
    ASSERT_GT (side, 0);
    for (auto* square : {&header->getProductLogoButton(), &header->getMakerLogoButton(), &header->getRandomizeButton(), &header->getUndoButton(), &header->getRedoButton()})
    {
        EXPECT_TRUE (isSquare (*square, side)) << square->getName() << " " << square->getBounds().toString();
        EXPECT_TRUE (header->getLocalBounds().contains (square->getBounds())) << square->getName();
    }
    const auto& area = header->getPresetArea();
    const int centre = width / 2;
    // The preset area is a quarter of the width left inside the horizontal margins. With margin m
    // at scale 1 this is (850 - 2m) / 4, allowing 1 pixel of rounding.
    const int quarter = (width - 2 * static_cast<int> (scale.getHorizontalMargin())) / 4;
    EXPECT_NEAR (area.getBounds().getCentreX(), centre, 1);
    EXPECT_NEAR (area.getWidth(), quarter, 1);
    // Redo begins exactly where undo ends, with no gap between them.
    EXPECT_EQ (header->getRedoButton().getX(), header->getUndoButton().getRight());
    EXPECT_LT (header->getVersionButton().getRight(), area.getX());
    EXPECT_LT (header->getRedoButton().getRight(), header->getMakerLogoButton().getX());
    for (auto* inArea : std::initializer_list<juce::Component*>{&header->getPreviousArrow(), &header->getNextArrow(), &header->getPresetNameButton()})
        EXPECT_TRUE (area.getLocalBounds().contains (inArea->getBounds())) << inArea->getName();
    EXPECT_LT (header->getPreviousArrow().getRight(), header->getPresetNameButton().getX());
    EXPECT_LT (header->getPresetNameButton().getRight(), header->getNextArrow().getX());
}

// Names each case by its percentage: 80, 100 and 150.
INSTANTIATE_TEST_SUITE_P (Scales, PluginHeaderLayout, ::testing::Values (0.8f, 1.0f, 1.5f),
                          [] (const auto& info)
                          { return std::to_string (juce::roundToInt (info.param * 100.0f)); });

// A header too low for its margins: every square element is empty, no width is negative, and
// drawing it works.
TEST (PluginHeader, AHeaderWithoutRoomLaysOutEmptyElements)
{
    WindowScale scale;
    scale.initValues (390.0f, false, false);
    auto header = makeHeader();
    header->setWindowScale (scale);
    // Three sizes: exactly one margin high (less than the two margins a square needs), zero by
    // zero, and 3 wide by 200 high.
    for (const auto& size : {juce::Point<int> (850, static_cast<int> (scale.getVerticalMargin())), juce::Point<int> (0, 0), juce::Point<int> (3, 200)})
    {
        header->setSize (size.x, size.y);
        for (auto* child : header->getChildren())
            EXPECT_GE (child->getWidth(), 0);
        // Only heights below two margins must give empty squares. The narrow case checks only that
        // no width goes negative.
        if (size.y < 2 * static_cast<int> (scale.getVerticalMargin()))
        {
            for (auto* square : {&header->getProductLogoButton(), &header->getMakerLogoButton(), &header->getRandomizeButton(), &header->getUndoButton(), &header->getRedoButton()})
                EXPECT_TRUE (square->getBounds().isEmpty()) << square->getName();
        }
        // An image needs at least 1 by 1 pixel, so the zero size draws into a single pixel.
        juce::Image image (juce::Image::ARGB, std::max (1, size.x), std::max (1, size.y), true);
        juce::Graphics g (image);
        // Painting must not fail on these degenerate layouts.
        header->paintEntireComponent (g, true);
    }
}

// The name follows the preset manager: "DEFAULT", "*DEFAULT" from the first tick after an edit,
// the loaded preset's name after a load.
TEST (PluginHeader, PresetNameShowsEditsAndLoads)
{
    auto processor = makeProcessorWithFactoryPresets();
    auto* manager = processor->getPresetManager();
    auto header = makeHeader();
    header->setPresetManager (manager);
    header->updateUI();
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "DEFAULT");

    // A host change to Gain marks the preset as edited. The star appears only after the next
    // updateUI.
    processor->setHostValue ("Gain", -6.0f);
    header->updateUI();
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "*DEFAULT");

    // Index 3 is a factory preset. After it loads, the button shows that preset's own name.
    auto* factory = manager->getPresets()[3].get();
    ASSERT_TRUE (manager->setPreset (factory));
    header->updateUI();
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), factory->name);
}

// The arrows ask for the next or previous preset of the list after the selected one and wrap at
// both ends; the buttons reach the delegate, and nothing happens without one.
TEST (PluginHeader, ArrowsWrapAndButtonsReachTheDelegate)
{
    auto processor = makeProcessorWithFactoryPresets();
    auto* manager = processor->getPresetManager();
    auto header = makeHeader();
    header->setPresetManager (manager);
    // There is no delegate yet, so these calls must do nothing.
    header->onChangePresetClick (true);
    header->onRandomizeClick();

    RecordingDelegate delegate;
    header->setDelegate (&delegate);
    const std::vector<Preset*> list{manager->getPresets()[1].get(), manager->getPresets()[2].get(), manager->getPresets()[3].get()};
    // The list holds only the three factory presets, so the selected default preset is not in it.
    header->setPresets (list);

    header->onChangePresetClick (true);
    ASSERT_TRUE (manager->setPreset (list[2]));
    header->onChangePresetClick (true);
    ASSERT_TRUE (manager->setPreset (list[0]));
    header->onChangePresetClick (false);
    header->onChangePresetClick (true);
    // Trace: with the default selected, which is not in the list, next asks for list[0]. With
    // list[2] selected, next wraps to list[0]. With list[0] selected, previous wraps to list[2]
    // and next asks for list[1]. The delegate loads nothing, so each request starts from the
    // selection the test set.
    EXPECT_EQ (delegate.selected, (std::vector<Preset*>{list[0], list[0], list[2], list[1]}));

    header->getRandomizeButton().triggerClick();
    // Undo starts disabled, so the test enables it. Redo stays disabled, and its click must be
    // ignored.
    header->getUndoButton().setEnabled (true);
    header->getUndoButton().triggerClick();
    header->getRedoButton().triggerClick(); // disabled: ignored
    // Clicks reach the delegate through the message loop; 50 ms lets them through.
    MessageLoop::runFor (50);
    EXPECT_EQ (delegate.randomizes, 1);
    EXPECT_EQ (delegate.undos, 1);
    EXPECT_EQ (delegate.redos, 0);
    // canRedo is how the owner enables the redo button.
    header->canRedo (true);
    EXPECT_TRUE (header->getRedoButton().isEnabled());
}

// The logos and the version toggle the about panel; the maker's logo opens the maker's site.
TEST (PluginHeader, LogosOpenTheAboutPanelAndTheMakersSite)
{
    std::vector<juce::String> opened;
    auto header = makeHeader (nullptr, [&] (const juce::URL& url)
                              {
                                  opened.push_back (url.toString (true));
                                  return true; });
    auto& about = header->getOverlaysManager().toOverlay (OverlaysManager::EOverlay::about);
    // The version button opens the about panel.
    header->getVersionButton().triggerClick();
    MessageLoop::runFor (50);
    EXPECT_TRUE (about.isVisible());
    // The button text is the product name, two spaces, then "v" and the version.
    EXPECT_EQ (header->getVersionButton().getButtonText(), "KELMOR Wavolo EQ  v1.2.0");
    header->getProductLogoButton().triggerClick();
    header->getMakerLogoButton().triggerClick();
    MessageLoop::runFor (50);
    // After both logo clicks the panel is hidden again, and exactly one link has been opened.
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (opened, (std::vector<juce::String>{"https://kelmor.audio"}));
}

// The notice shows from the first tick after the check found a newer version, and opens the
// product's page.
TEST (PluginHeader, UpdateNoticeFollowsTheVersionCheck)
{
    const juce::String reply ("1.3.0");
    // The local server answers 1.3.0 to a check made from 1.2.0, so a newer version is found.
    LocalHttpServer server ({reply.toRawUTF8(), reply.getNumBytesAsUTF8()});
    VersionCheck check (server.getUrl ("version"), "1.2.0");
    std::vector<juce::String> opened;
    auto header = makeHeader (&check, [&] (const juce::URL& url)
                              {
                                  opened.push_back (url.toString (true));
                                  return true; });
    header->setSize (850, 35);
    EXPECT_FALSE (header->getUpdateNoticeButton().isVisible());
    // The check finishes off the message thread. updateUI runs on each pass of the loop until the
    // notice appears, for up to 10 s.
    EXPECT_TRUE (MessageLoop::runUntil ([&]
                                        {
                                            header->updateUI();
                                            return header->getUpdateNoticeButton().isVisible(); },
                                        10000));
    // The notice must not overlap the version button.
    EXPECT_FALSE (header->getUpdateNoticeButton().getBounds().intersects (header->getVersionButton().getBounds()));
    header->getUpdateNoticeButton().triggerClick();
    MessageLoop::runFor (50);
    // The product page is the maker's site plus the product id given in makeHeader.
    EXPECT_EQ (opened, (std::vector<juce::String>{"https://kelmor.audio/products/wavolo-eq"}));
}

// The preset name shows and hides the browser; each time it is shown the favourites are read again.
TEST (PluginHeader, ThePresetNameTogglesTheBrowser)
{
    auto processor = makeProcessorWithFactoryPresets();
    auto header = makeHeader();
    RecordingDelegate delegate;
    header->setDelegate (&delegate);
    header->setPresetManager (processor->getPresetManager());
    // A parent editor holds both the header and the browser overlay, with the browser placed below
    // the 35-pixel header.
    juce::Component editor;
    editor.setSize (850, 390);
    editor.addAndMakeVisible (*header);
    auto& browser = header->getOverlaysManager().toOverlay (OverlaysManager::EOverlay::presetBrowser);
    editor.addChildComponent (browser);
    browser.setBounds (0, 35, 850, 355);

    header->onPresetClick();
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (delegate.browserOpenings, 1);
    header->onPresetClick();
    EXPECT_FALSE (browser.isVisible());
    // Closing the browser does not call onPresetBrowserOpened, so the count stays at one.
    EXPECT_EQ (delegate.browserOpenings, 1);
    editor.removeChildComponent (&browser);
    editor.removeChildComponent (header.get());
}
