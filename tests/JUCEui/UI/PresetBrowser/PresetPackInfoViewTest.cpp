/*
 * Checks the pack information panel. An empty pack shows its name and description but no count,
 * picture, link or status bar; a web link and a download progress then bring the link button and
 * the status text. A preset browser has such a panel only when built with it, as its own child,
 * filled from the selected preset's pack.
 */
#include "JUCEui/UI/PresetBrowser/PresetPackInfoView.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowser.h"

#include <gtest/gtest.h>

TEST (PresetPackInfoView, ShowsAPackWithoutPictureLinkOrPresets)
{
    PresetDirectory pack (PackInfo::pack, "EMPTY");
    pack.packInfo.packName = "Empty Pack";
    pack.packInfo.packDescription = "Nothing yet.";
    PresetPackInfoView view;
    view.setBounds (0, 0, 255, 330);

    view.fillPackInfo (&pack);

    EXPECT_EQ (view.getName(), "Empty Pack");
    EXPECT_EQ (view.getCount(), "") << "no \"0 presets\"";
    EXPECT_EQ (view.getDescription(), "Nothing yet.");
    EXPECT_FALSE (view.getImage().isVisible());
    EXPECT_FALSE (view.getLinkButton().isVisible());
    EXPECT_FALSE (view.getStatusBar().isVisible());

    pack.packInfo.webUrl = juce::URL ("https://kelmor.audio/packs/empty");
    pack.packInfo.downloadProgress = 0.425f;
    view.fillPackInfo (&pack);
    view.updateStatusBar();
    EXPECT_TRUE (view.getLinkButton().isVisible());
    // Progress is held as a fraction from 0 to 1 and shown in whole per cent.
    EXPECT_EQ (view.getStatusBar().getText(), "DOWNLOADING ... 43%");
}

TEST (PresetPackInfoView, ExistsInTheBrowserOnlyWhenShownAndFollowsTheLoadedPreset)
{
    PresetDirectory pack (PackInfo::pack, "EMPTY");
    pack.packInfo.packName = "Empty Pack";
    Preset preset ("Pad", &pack, {}, {});

    // The second constructor argument decides whether the browser creates the panel; without one,
    // selecting a preset and updating the status bar still work and the panel stays null.
    PresetBrowser withoutPanel ({}, false);
    withoutPanel.setSelectedPreset (&preset);
    withoutPanel.updateStatusBar();
    EXPECT_EQ (withoutPanel.getPackInfoView(), nullptr);

    PresetBrowser withPanel ({}, true);
    withPanel.setSelectedPreset (&preset);
    ASSERT_NE (withPanel.getPackInfoView(), nullptr);
    EXPECT_EQ (withPanel.getPackInfoView()->getName(), "Empty Pack");
    EXPECT_EQ (withPanel.getPackInfoView()->getParentComponent(), &withPanel);
}
