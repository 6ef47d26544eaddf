/*
 * Tests UIContainer captions and title row sizing, and how colour, grey and window scale reach
 * what a control registered. It also covers how PeakMeterView maps values to levels and how
 * DoubleSliderView maps frequency to handle position on a logarithmic scale.
 */
#include "AudioStuff/Common/Parameters/ParameterUI.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterView.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderView.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <gtest/gtest.h>

// Captions are the readable names in upper case; an entry without a label falls back on its
// identifier. A control names itself by its caption, whatever its title ("MUTE"), as the control
// editor titles it; a control without a parameter by its title.
TEST (UIContainer, ReadableNamesBecomeCaptions)
{
    ParameterUI labelled (0, "EQMuteLow");
    labelled.label = "Low Mute";
    const ParameterUI unlabelled (1, "Amount");
    // The label "Low Mute" is upper-cased, and the unlabelled entry falls back on its identifier
    // "Amount".
    EXPECT_EQ (UIContainer::captionOf (labelled), "LOW MUTE");
    EXPECT_EQ (UIContainer::captionOf (unlabelled), "AMOUNT");

    EXPECT_EQ (UIContainer (&labelled, "").getDisplayName(), "LOW MUTE");
    // With a parameter present, the title "Mute" is ignored in favour of the caption.
    EXPECT_EQ (UIContainer (&labelled, "Mute").getDisplayName(), "LOW MUTE");
    EXPECT_EQ (UIContainer ("Meter").getDisplayName(), "METER");
}

TEST (UIContainer, TitleRowFollowsItsOwnWindowScale)
{
    // Both start from a base height of 390; their current heights are 0.8× (312) and 1.5× (585) of
    // it.
    WindowScale small, large;
    small.initValues (390.0f, false, false);
    large.initValues (390.0f, false, false);
    small.setCurrentWindowHeight (312.0f);
    large.setCurrentWindowHeight (585.0f);

    UIContainer a ("gain"), b ("gain");
    EXPECT_EQ (a.getTitleText(), "GAIN");
    // Before setWindowScale the label height uses WindowScale::unscaled().
    EXPECT_FLOAT_EQ (a.getLabelHeight(), 1.2f * WindowScale::unscaled().getValueFont().getHeight()) << "a control outside an editor draws at scale 1";
    a.setWindowScale (small);
    b.setWindowScale (large);
    // The label heights must scale with window height, 585 / 312 = 1.875, rather than share one
    // size.
    EXPECT_NEAR (b.getLabelHeight() / a.getLabelHeight(), 585.0f / 312.0f, 1e-3f) << "two editors keep their own sizes";
    EXPECT_FLOAT_EQ (b.getLeftMargin(), large.getHorizontalMargin());

    a.setDisplayTitle (false);
    EXPECT_FLOAT_EQ (a.getLabelHeight(), 0.0f);
    // The expectations show the first flag governs the left margin and the second the top one.
    a.setUseMargins (false, true);
    EXPECT_FLOAT_EQ (a.getLeftMargin(), 0.0f);
    EXPECT_FLOAT_EQ (a.getTopMargin(), small.getVerticalMargin());
}

namespace
{
/** A control owning a look-and-feel that follows its colour, one with a colour of its own, and a
    drawing view. */
struct RegisteringControl : UIContainer
{
    RegisteringControl()
        : UIContainer ("control")
    {
        own.mainColour = Kelmor::orange;
        registerLookAndFeel (follower);
        // With ColourRule::keepsOwn, later setMainColor calls leave this look-and-feel's orange
        // alone.
        registerLookAndFeel (own, ColourRule::keepsOwn);
        registerView (view);
    }

    CommonLookAndFeel follower, own;
    UIView view;
};
} // namespace

TEST (UIContainer, ColourGreyAndScaleReachWhatTheControlRegistered)
{
    RegisteringControl control;
    WindowScale scale;
    control.setMainColor (Kelmor::green);
    control.setIsGrey (true);
    // The colour and grey state are set before the scale, and the checks below still find all
    // three applied.
    control.setWindowScale (scale);

    EXPECT_EQ (control.follower.mainColour, Kelmor::green);
    EXPECT_EQ (control.view.mainColour, Kelmor::green);
    EXPECT_EQ (control.own.mainColour, Kelmor::orange) << "a look-and-feel with a colour of its own keeps it";
    for (const auto* lookAndFeel : {&control.follower, &control.own})
    {
        EXPECT_TRUE (lookAndFeel->greyedOut);
        EXPECT_EQ (&lookAndFeel->getScale(), &scale);
    }
    EXPECT_TRUE (control.view.isGrey);

    control.setIsGrey (false);
    EXPECT_FALSE (control.follower.greyedOut || control.own.greyedOut || control.view.isGrey);
}

TEST (PeakMeterView, LevelsForEachMeterKind)
{
    PeakMeterView meter;
    struct Case
    {
        bool decibel, symmetric;
        float value, level;
    };
    // Linear symmetric meters clamp to -1..1 and linear one-sided meters clamp to 0..1. The
    // decibel rows map 20 to 1, 60 to 0.75 and 100 to 0. A NaN value reads as level 0.
    const Case cases[] = {{false, true, 1.0f, 1.0f}, {false, true, -1.0f, -1.0f}, {false, true, 3.0f, 1.0f}, {false, true, -7.0f, -1.0f}, {false, false, -0.5f, 0.0f}, {false, false, 0.25f, 0.25f}, {true, false, 20.0f, 1.0f}, {true, false, 100.0f, 0.0f}, {true, false, 60.0f, 0.75f}, {false, true, std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases)
    {
        meter.isDecibel = c.decibel;
        meter.isSymmetric = c.symmetric;
        EXPECT_FLOAT_EQ (meter.levelOf (c.value), c.level) << c.value;
    }
}

TEST (DoubleSliderView, HandlePositionsAreLogarithmicInFrequency)
{
    // The range runs from 50 to 18000 Hz; the 1000 Hz default is only used as a mid-range probe.
    Parameter crossover (0, "Crossover", 50.0f, 18000.0f, 1000.0f, ParameterUnit::Frequency, {}, 1.0f);
    EXPECT_FLOAT_EQ (DoubleSliderView::positionOf (50.0f, crossover), 0.0f);
    EXPECT_NEAR (DoubleSliderView::positionOf (18000.0f, crossover), 1.0f, 1e-6f);
    // ln(1000/50) / ln(18000/50) = 2.9957 / 5.8861 ≈ 0.509, so 1000 Hz sits just past the middle
    // of the bar.
    EXPECT_NEAR (DoubleSliderView::positionOf (1000.0f, crossover), std::log (1000.0 / 50.0) / std::log (18000.0 / 50.0), 1e-4);
    // positionOf and frequencyAt must invert each other to within 1e-4 across the bar, ends
    // included.
    for (const float position : {0.0f, 0.3f, 0.51f, 1.0f})
        EXPECT_NEAR (DoubleSliderView::positionOf (DoubleSliderView::frequencyAt (position, crossover), crossover), position, 1e-4f);
    EXPECT_FLOAT_EQ (DoubleSliderView::frequencyAt (-0.5f, crossover), 50.0f) << "outside the bar the value stops at the range";
    EXPECT_FLOAT_EQ (DoubleSliderView::frequencyAt (1.5f, crossover), 18000.0f);
}
