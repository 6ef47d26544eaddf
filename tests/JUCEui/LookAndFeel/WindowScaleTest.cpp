/*
 * Checks WindowScale's sizes, which scale with the ratio of the current window height to the
 * design height given to initValues. Parameterised cases compare every line, margin and part
 * height at the design height, at double it and far below it, with and without keyboard and page
 * selector. Further tests cover the ratio before a valid design height and invalid heights. They
 * also cover font sizes and whether two instances keep separate ratios.
 */
#include "JUCEui/LookAndFeel/WindowScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct ScaleCase
{
    float initialHeight;
    bool keyboard;
    bool pageSelector;
    float currentHeight;
    // Expected results of each getter for the inputs above; a doubled current height doubles every
    // one of them, for example 1.467 to 2.934.
    float lineWidth, rectLineWidth, horizontalMargin, verticalMargin;
    float headerHeight, pageSelectorHeight, keyboardHeight;
};

void PrintTo (const ScaleCase& c, std::ostream* os)
{
    *os << c.initialHeight << (c.keyboard ? " +keyboard" : "") << (c.pageSelector ? " +pages" : "") << " at " << c.currentHeight;
}

class WindowScaleSizes : public ::testing::TestWithParam<ScaleCase>
{
};
} // namespace

TEST_P (WindowScaleSizes, FollowTheDesignAndCurrentHeights)
{
    const auto& c = GetParam();
    WindowScale scale;
    scale.initValues (c.initialHeight, c.keyboard, c.pageSelector);
    // initValues comes first, since a current height set before a valid design height leaves the
    // ratio at 1.
    scale.setCurrentWindowHeight (c.currentHeight);

    EXPECT_NEAR (scale.getLineWidth(), c.lineWidth, 1.0e-3f);
    EXPECT_NEAR (scale.getRectLineWidth(), c.rectLineWidth, 1.0e-3f);
    EXPECT_NEAR (scale.getHorizontalMargin(), c.horizontalMargin, 1.0e-3f);
    EXPECT_NEAR (scale.getVerticalMargin(), c.verticalMargin, 1.0e-3f);
    EXPECT_NEAR (scale.getHeaderHeight(), c.headerHeight, 1.0e-2f);
    EXPECT_NEAR (scale.getPageSelectorHeight(), c.pageSelectorHeight, 1.0e-3f);
    EXPECT_NEAR (scale.getKeyboardHeight(), c.keyboardHeight, 1.0e-3f);
}

// p = (H0 - header - page selector - keyboard) / H0, e.g. (390 - 37.92) / 390 = 0.9028.
INSTANTIATE_TEST_SUITE_P (WindowScale, WindowScaleSizes,
                          ::testing::Values (ScaleCase{390.0f, false, false, 390.0f, 1.467f, 0.7335f, 2.152f, 4.303f, 37.92f, 0.0f, 0.0f},
                                             ScaleCase{390.0f, false, false, 780.0f, 2.934f, 1.467f, 4.303f, 8.607f, 75.83f, 0.0f, 0.0f},
                                             // Below one pixel, lines and margins stay 1 wide.
                                             ScaleCase{390.0f, false, false, 100.0f, 1.0f, 0.5f, 1.0f, 2.0f, 9.722f, 0.0f, 0.0f},
                                             ScaleCase{360.0f, true, true, 360.0f, 1.042f, 0.5208f, 1.528f, 3.056f, 35.0f, 25.0f, 50.0f}));

TEST (WindowScale, RatioIsOneUntilAValidDesignHeightIsGiven)
{
    WindowScale scale;
    scale.setCurrentWindowHeight (720.0f);
    EXPECT_FALSE (scale.isInitialised());
    EXPECT_FLOAT_EQ (scale.getCurrentRatio(), 1.0f);
    // Before initValues the line width is still derived, as 1.5 × 325 / 360, about 1.354.
    EXPECT_NEAR (scale.getLineWidth(), 1.5f * 325.0f / 360.0f, 1.0e-4f);

    // Zero, negative, NaN and infinite design heights are all refused, leaving the scale
    // uninitialised at ratio 1.
    for (const auto invalid : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        scale.initValues (invalid, false, false);
        EXPECT_FALSE (scale.isInitialised());
        EXPECT_FLOAT_EQ (scale.getCurrentRatio(), 1.0f);
    }

    scale.initValues (400.0f, false, false);
    // A NaN or negative current height is ignored, so the ratio stays at 1 after the design height
    // of 400.
    scale.setCurrentWindowHeight (std::numeric_limits<float>::quiet_NaN());
    scale.setCurrentWindowHeight (-1.0f);
    EXPECT_TRUE (scale.isInitialised());
    EXPECT_FLOAT_EQ (scale.getCurrentRatio(), 1.0f);

    // Zero is accepted as a current height and gives ratio 0. The line width is then held at its
    // floor of 1, and the value font still has a positive height.
    scale.setCurrentWindowHeight (0.0f);
    EXPECT_FLOAT_EQ (scale.getCurrentRatio(), 0.0f);
    EXPECT_FLOAT_EQ (scale.getLineWidth(), 1.0f);
    EXPECT_GT (scale.getValueFont().getHeight(), 0.0f);
}

TEST (WindowScale, FontsFollowTheRatioAndThePluginShare)
{
    WindowScale scale;
    scale.initValues (390.0f, false, false);
    // 585 / 390 gives a ratio of 1.5.
    scale.setCurrentWindowHeight (585.0f);

    // r × 20 a × p = 1.5 × 21.667 × 0.9028
    EXPECT_NEAR (scale.getValueFont().getHeight(), 29.34f, 1.0e-2f);
    // The title font is 1.5 times the value font.
    EXPECT_NEAR (scale.getTitleFont().getHeight(), 1.5f * 29.34f, 1.5e-2f);
    EXPECT_EQ (scale.getValueFont().getTypefaceName(), "Oswald");
}

TEST (WindowScale, EditorsOfDifferentSizesKeepTheirOwnSizes)
{
    // Each instance keeps its own ratio: the large one's height leaves the small one at ratio 1,
    // where the line width is 1.467, against 2.934 at ratio 2.
    WindowScale small, large;
    small.initValues (390.0f, false, false);
    large.initValues (390.0f, false, false);
    large.setCurrentWindowHeight (780.0f);

    EXPECT_NEAR (small.getLineWidth(), 1.467f, 1.0e-3f);
    EXPECT_NEAR (large.getLineWidth(), 2.934f, 1.0e-3f);
    EXPECT_NEAR (large.getValueFont().getHeight(), 2.0f * small.getValueFont().getHeight(), 1.0e-3f);
    // unscaled() gives an instance at ratio 1.
    EXPECT_FLOAT_EQ (WindowScale::unscaled().getCurrentRatio(), 1.0f);
}
