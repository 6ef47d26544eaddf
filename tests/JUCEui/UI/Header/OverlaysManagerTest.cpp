/*
 * Checks that OverlaysManager keeps at most one of its overlays visible, and that its about panel
 * shows the product's name and version and opens the maker's link through the launcher given to
 * the constructor. toOverlay and the getters return the same objects that toggle, show,
 * displayAlert and hideAll act on, so references taken before the calls show the effects.
 */
#include "JUCEui/UI/Header/OverlaysManager.h"
#include "helpers/MessageLoop.h"

#include <gtest/gtest.h>

using EOverlay = OverlaysManager::EOverlay;

TEST (OverlaysManager, ShowsAtMostOneOverlay)
{
    // The third argument is the link launcher. It is null here because no link is clicked.
    OverlaysManager manager (nullptr, "PRODUCT", "1.2.0", nullptr, nullptr, {}, false);
    auto& about = manager.toOverlay (EOverlay::about);
    auto& alert = manager.toOverlay (EOverlay::alert);
    auto& browser = manager.toOverlay (EOverlay::presetBrowser);
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (alert.isVisible());

    EXPECT_TRUE (manager.toggle (EOverlay::about)) << "a hidden overlay shows";
    EXPECT_TRUE (about.isVisible());
    EXPECT_TRUE (manager.toggle (EOverlay::alert)) << "another one shows and hides the first";
    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (manager.toggle (EOverlay::alert)) << "the shown one hides";
    EXPECT_FALSE (alert.isVisible());

    manager.show (EOverlay::presetBrowser);
    EXPECT_TRUE (browser.isVisible());
    manager.displayAlert ("Preset saved");
    EXPECT_FALSE (browser.isVisible()) << "a message hides every other overlay";
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (manager.getAlert().getMessage(), "Preset saved");

    manager.hideAll();
    EXPECT_FALSE (alert.isVisible());
    // getOverlays lists the alert, the about panel and the preset browser, in that order.
    EXPECT_EQ (manager.getOverlays(), (std::vector<Overlay*>{&alert, &about, &browser}));
}

// The about panel: name, version and the maker's link, which goes through the link launcher.
TEST (OverlaysManager, TheAboutPanelShowsTheVersionAndOpensTheMakersSite)
{
    std::vector<juce::URL> opened;
    OverlaysManager manager (
        nullptr, "KELMOR Wavolo EQ", "1.2.0", [&] (const juce::URL& url)
        {
            opened.push_back (url);
            return true; },
        nullptr, {}, false);
    auto& about = manager.getAbout();
    about.setSize (850, 330);
    EXPECT_EQ (about.getNameLabel().getText(), "KELMOR Wavolo EQ");
    EXPECT_TRUE (about.getVersionLabel().getText().endsWith ("1.2.0"));
    about.getWebsiteLink().triggerClick();
    // The click reaches the launcher through the message loop. The test pumps the loop for up to
    // 2000 ms until a URL arrives.
    MessageLoop::runUntil ([&]
                           { return ! opened.empty(); },
                           2000);
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened.front().toString (false), "https://kelmor.audio");
    // Once the panel has its 850 by 330 size, the link must lie inside it.
    EXPECT_TRUE (about.getBounds().contains (about.getWebsiteLink().getBounds()));
}
