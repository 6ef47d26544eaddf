#include "JUCEui/UI/DesktopScale.h"

#include <gtest/gtest.h>

// The desktop's scale as GTK reads it: GDK_SCALE (whole factors only) first, then Xft.dpi / 96;
// anything that is no sensible scale says nothing.
TEST (DesktopScale, ReadsGdkScaleThenXftDpi)
{
    struct Case
    {
        const char* gdkScale;
        const char* xResources;
        double expected;
    };
    const Case cases[] = {
        {"", "", 0.0},
        {"", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2.0},
        {"", "Xft.dpi: 144", 1.5},
        {"", "Xft.dpi:\t96\n", 1.0},
        {"2", "Xft.dpi:\t96\n", 2.0},
        {" 3 ", "", 3.0},
        {"1.5", "Xft.dpi:\t192\n", 2.0},
        {"abc", "Xft.dpi:\t120\n", 1.25},
        {"", "Xft.dpi:\t1920\n", 0.0},
        {"", "Xft.dpi:\tlarge\n", 0.0},
        {"", "Xft.dpix:\t192\n", 0.0},
    };
    for (const auto& [gdkScale, xResources, expected] : cases)
        EXPECT_DOUBLE_EQ (DesktopScale::fromSettings (gdkScale, xResources), expected) << "GDK_SCALE '" << gdkScale << "', resources '" << xResources << "'";
}

// Applied, the primary display's scale becomes the desktop's, whatever JUCE found on its own; a
// desktop that says nothing changes nothing.
TEST (DesktopScale, SetsThePrimaryDisplaysScale)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto before = desktop.getGlobalScaleFactor();
    const auto primaryScale = [&]
    { return desktop.getDisplays().getPrimaryDisplay()->scale; };
    ASSERT_NE (desktop.getDisplays().getPrimaryDisplay(), nullptr);

    DesktopScale::apply (2.0);
    EXPECT_NEAR (primaryScale(), 2.0, 1e-6);
    DesktopScale::apply (1.5);
    EXPECT_NEAR (primaryScale(), 1.5, 1e-6);
    DesktopScale::apply (0.0);
    EXPECT_NEAR (primaryScale(), 1.5, 1e-6);
    desktop.setGlobalScaleFactor (before);
}
