/*
 * Tests SliderLookAndFeel by drawing knobs and bars into images and by reading the paths and texts
 * it keeps from the last draw. KnobTest draws a 200 × 200 knob centred at (100, 100) over a sweep
 * from -0.75π to 0.75π. It finds ink by angle and radius from that centre. getModulationPath and
 * getShapePath are read after a draw call, so each check follows the draw that fills them.
 */
#include "JUCEui/LookAndFeel/SliderLookAndFeel.h"

#include "tests/JUCEui/LookAndFeel/RenderedComponent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
// Angles run clockwise from twelve o'clock, so the 270-degree sweep goes from lower left over the
// top to lower right.
constexpr float startAngle = -0.75f * pi;
constexpr float endAngle = 0.75f * pi;

/** A 200 × 200 knob whose slider holds `proportion` (range 0..1). */
class KnobTest : public ::testing::Test
{
protected:
    KnobTest() { slider.setRange (0.0, 1.0); }

    juce::Image draw (float proportion)
    {
        // Sets the slider to the same value as proportion, so the slider and the argument agree.
        slider.setValue (proportion, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 200, 200, proportion, startAngle, endAngle, slider);
        return image;
    }

    /** The point at `radius` from the knob's centre in the direction `angle` (clockwise from twelve o'clock). */
    static juce::Point<int> at (float angle, float radius)
    {
        // getPointOnCircumference measures the angle clockwise from straight up, the same
        // convention as the rotary angles.
        return juce::Point<float> (100.0f, 100.0f).getPointOnCircumference (radius, angle).roundToInt();
    }

    /** The knob's direction to `point`. */
    static float angleOf (juce::Point<float> point) { return juce::Point<float> (100.0f, 100.0f).getAngleToPoint (point); }

    static bool hasInkNear (const juce::Image& image, juce::Point<int> centre)
    {
        // The whole 21 × 21 window around the point is searched, clipped at the image edge, so
        // small shifts in where ink lands still pass.
        return ! isTransparent (image.getClippedImage (juce::Rectangle<int> (21, 21).withCentre (centre)));
    }

    SliderLookAndFeel look;
    juce::Slider slider;
};
} // namespace

TEST_F (KnobTest, AtItsStartTheDotAndTheGapPointToTheStartAngle)
{
    const auto image = draw (0.0f);
    // The knob's radius is half the 200-pixel image less the vertical margin.
    const auto radius = 100.0f - look.getVerticalMargin();

    // The dot sits just inside the gap (its centre at 0.73 of the radius).
    EXPECT_TRUE (hasInkNear (image, at (startAngle, 0.73f * radius)));
    EXPECT_FALSE (hasInkNear (image, at (endAngle, 0.73f * radius)));
    // At full radius the start direction falls in the gap and stays clear, while the opposite
    // direction lies on the ring and has ink.
    EXPECT_EQ (image.getPixelAt (at (startAngle, radius).x, at (startAngle, radius).y).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (at (startAngle + pi, radius).x, at (startAngle + pi, radius).y).getAlpha(), 0);
}

TEST_F (KnobTest, ModulationArcRunsBetweenTheValueAndTheModulatedValue)
{
    // At 0.5 it runs clockwise from the value up to 0.8; at 0.9 it ends at the value, coming from 0.8.
    for (const auto proportion : {0.5f, 0.9f})
    {
        SCOPED_TRACE (proportion);
        look.setModulatedValue (0.8f, true);
        draw (proportion);

        // The path is kept from the draw above, so it is only meaningful after draw.
        const auto& arc = look.getModulationPath();
        const auto valueAngle = startAngle + proportion * (endAngle - startAngle);
        const auto modulatedAngle = startAngle + 0.8f * (endAngle - startAngle);
        // The arc starts at the smaller angle and ends at the larger. At 0.5 it runs from the
        // value to 0.8, and at 0.9 it runs from 0.8 to the value.
        EXPECT_NEAR (angleOf (arc.getPointAlongPath (0.0f)), std::min (valueAngle, modulatedAngle), 1.0e-3f);
        EXPECT_NEAR (angleOf (arc.getPointAlongPath (arc.getLength())), std::max (valueAngle, modulatedAngle), 1.0e-3f);
    }

    // With modulation switched off, the same kind of draw leaves no arc.
    look.setModulatedValue (0.8f, false);
    draw (0.5f);
    EXPECT_TRUE (look.getModulationPath().isEmpty());
}

TEST (SliderLookAndFeel, ValueTextComesFromTheOverrideTheLabelsOrNothing)
{
    SliderLookAndFeel look;
    look.valueLabels = {"FREE", "BEAT"};
    juce::Slider slider;
    slider.setRange (-5.0, 5.0);

    // The value cut to a whole number picks the label, so 1.7 shows BEAT. 2 and -1 fall outside
    // the two labels and show nothing.
    const std::pair<double, std::string> cases[]{{0.0, "FREE"}, {1.0, "BEAT"}, {1.7, "BEAT"}, {2.0, ""}, {-1.0, ""}};

    for (const auto& [value, text] : cases)
    {
        slider.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (look.textValue (slider), text) << value;
    }

    // The override text wins over the labels whatever the value.
    look.overrideText = "SYNC";
    EXPECT_EQ (look.textValue (slider), "SYNC");
}

TEST (SliderLookAndFeel, CentredBarAtTheMiddleHasNoWidthButShowsItsThumb)
{
    SliderLookAndFeel look;
    look.centredBar = true;
    juce::Slider slider;
    juce::Image image (juce::Image::ARGB, 100, 20, true);
    juce::Graphics g (image);

    // At position 50 of 0..100 the centred bar runs from the middle to the middle, so its shape
    // has no width, yet the white thumb is still drawn there.
    look.drawLinearSlider (g, 0, 0, 100, 20, 50.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, slider);

    EXPECT_FLOAT_EQ (look.getShapePath().getBounds().getWidth(), 0.0f);
    EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::white);
    // Pixel 30 lies on the empty track away from the thumb, so it stays clear.
    EXPECT_EQ (image.getPixelAt (30, 10).getAlpha(), 0);
}

TEST (SliderLookAndFeel, SizesOfZeroOrLessDrawNothing)
{
    SliderLookAndFeel look;
    // Modulation is on, so the rotary draw is also asked for its arc at these sizes.
    look.setModulatedValue (0.5f, true);
    juce::Slider slider;
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);

    // Zero and negative sizes must leave the 10 × 10 image blank in all three draws.
    for (const auto size : {0, -20})
    {
        look.drawRotarySlider (g, 0, 0, size, size, 0.3f, startAngle, endAngle, slider);
        look.drawLinearSlider (g, 0, 0, size, size, 0.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, slider);
        look.drawLinearSlider (g, 0, 0, size, size, 0.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    }

    EXPECT_TRUE (isTransparent (image));
}
