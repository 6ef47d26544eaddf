/*
 * Draws knobs and bars from cached paths. refreshCache() runs first in each draw and empties both
 * paths when the value, the area or the scale ratio changed. setModulatedValue() empties only the
 * modulation path. Each draw rebuilds whichever path is empty, then fills or strokes it with the
 * control's colour. textValue() supplies the drawn text from the override, the label list or the
 * parameter, in that order.
 */
#include "JUCEui/LookAndFeel/SliderLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
} // namespace

void SliderLookAndFeel::setModulatedValue (float value, bool show)
{
    // Only the modulation path is cleared; the ring or bar stays valid because the value did not
    // change.
    modulatedValue = value;
    showModulation = show;
    modulationPath.clear();
}

std::string SliderLookAndFeel::textValue (const juce::Slider& slider) const
{
    if (overrideText.isNotEmpty())
        return overrideText.toStdString();

    const auto value = slider.getValue();

    // The value is truncated to pick a label. With 3 labels, 2.7 gives index 2 and -0.5 gives
    // index 0, while 3.0 or -1.0 gives empty text.
    if (! valueLabels.empty())
    {
        // The whole part of the value, checked before the conversion so that no value can index
        // outside the list.
        if (value > -1.0 && value < static_cast<double> (valueLabels.size()))
            return valueLabels[static_cast<std::size_t> (static_cast<int> (value))];
        return {};
    }

    // This is reached only without labels. updateValueText() returns empty text when no parameter
    // is set or the value has no name.
    return updateValueText (static_cast<float> (value)).toStdString();
}

void SliderLookAndFeel::refreshCache (const juce::Slider& slider, juce::Rectangle<int> area)
{
    const auto value = slider.getValue();
    const auto ratio = getScale().getCurrentRatio();

    // Exact comparisons: any change in value, area or scale ratio, however small, empties both
    // paths for a rebuild.
    if (value == cachedValue && area == cachedArea && ratio == cachedScaleRatio)
        return;

    cachedValue = value;
    cachedArea = area;
    cachedScaleRatio = ratio;
    shapePath.clear();
    modulationPath.clear();
}

juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    // The whole component is the slider area, so drawing starts at the component's origin with its
    // full size.
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

void SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto centreX = static_cast<float> (x) + 0.5f * static_cast<float> (width);
    const auto centreY = static_cast<float> (y) + 0.5f * static_cast<float> (height);
    const auto margin = getVerticalMargin();
    // Half the smaller side minus the margin: 80 x 60 with a margin of 4 gives a radius of 26.
    const auto radius = static_cast<float> (std::min (height / 2, width / 2)) - margin;
    const auto span = rotaryEndAngle - rotaryStartAngle;
    const auto angle = rotaryStartAngle + sliderPosProportional * span;

    // Nothing is drawn when there is no room or the angle is not finite, and the caches are left
    // untouched.
    if (radius <= 0.0f || ! std::isfinite (angle))
        return;

    // This must run before the emptiness checks so that a stale path is cleared and then rebuilt.
    refreshCache (slider, {x, y, width, height});

    if (shapePath.isEmpty())
    {
        // Drawn for the value pointing down (JUCE angle pi, six o'clock): the ring leaves a gap
        // there with the dot just inside it; then the whole is turned to the value.
        shapePath.addCentredArc (centreX, centreY, radius, radius, 0.0f, -0.9f * pi, 0.9f * pi, true);
        const auto dot = 0.18f * radius;
        // The dot's diameter is 0.18 of the radius, and it sits between 0.64 and 0.82 of the
        // radius below the centre, inside the gap.
        shapePath.addEllipse (centreX - 0.5f * dot, centreY + radius - 2.0f * dot, dot, dot);
        shapePath.applyTransform (juce::AffineTransform::rotation (angle - pi, centreX, centreY));
    }

    if (showModulation && modulationPath.isEmpty())
    {
        // From the value to the modulated position: clockwise above the value, counter-clockwise below.
        const auto modulationRadius = radius - 0.4f * margin;
        // The arc is built from angle 0 in proportions scaled by the span, then turned to the
        // value. Example: value 0.5, modulated to 0.7 with a span of 1.5π gives a clockwise arc of
        // 0.3π.
        const auto offset = modulatedValue - sliderPosProportional;
        modulationPath.addCentredArc (centreX, centreY, modulationRadius, modulationRadius, 0.0f, std::min (offset, 0.0f) * span, std::max (offset, 0.0f) * span, true);
        modulationPath.applyTransform (juce::AffineTransform::rotation (angle, centreX, centreY));
    }

    // A greyed-out control hides the modulation arc, though the path is still built.
    if (showModulation && ! greyedOut)
    {
        g.setColour (mainColour.darker (1.0f));
        g.strokePath (modulationPath, juce::PathStrokeType (0.8f * margin));
    }

    g.setColour (greyable (mainColour));
    g.strokePath (shapePath, juce::PathStrokeType (getLineWidth()));

    // In image mode nothing is drawn in the middle (see imageMode).
    if (imageMode)
        return;

    const auto font = getValueFont();
    // The text height is capped at 40 % of the knob's height.
    const auto textHeight = std::min (font.getHeight(), 0.4f * static_cast<float> (height));
    g.setColour (greyable (juce::Colours::white));
    g.setFont (font.withHeight (textHeight));
    // The text box is the middle half of the width, centred on the knob's centre line, with up to
    // two lines.
    g.drawFittedText (textValue (slider),
                      static_cast<int> (static_cast<float> (x) + 0.25f * static_cast<float> (width)),
                      static_cast<int> (centreY - 0.5f * textHeight),
                      static_cast<int> (0.5f * static_cast<float> (width)),
                      static_cast<int> (textHeight),
                      juce::Justification::centred,
                      2);
}

void SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (width <= 0 || height <= 0 || ! std::isfinite (sliderPos))
        return;

    refreshCache (slider, {x, y, width, height});

    const auto left = static_cast<float> (x);
    const auto top = static_cast<float> (y);
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // Every style other than LinearHorizontal is drawn as a vertical bar.
    const auto vertical = style != juce::Slider::LinearHorizontal;

    if (shapePath.isEmpty())
    {
        // A vertical bar fills from the value position down to the bottom edge.
        if (vertical)
            shapePath.addRectangle (left, sliderPos, w, top + h - sliderPos);
        else if (centredBar)
        {
            // From the middle to the value; a negative width left of the middle is allowed.
            const int middlePixel = x + width / 2;
            const auto middle = static_cast<float> (middlePixel);
            shapePath.addRectangle (middle, top, sliderPos - middle, h);
        }
        else
            shapePath.addRectangle (left, top, sliderPos - left, h);
    }

    if (showModulation && modulationPath.isEmpty())
    {
        // A bar a tenth as thick as the slider, centred, from the value to the modulated position.
        if (vertical)
            modulationPath.addRectangle (left + 0.45f * w, sliderPos, 0.1f * w, top + h * (1.0f - modulatedValue) - sliderPos);
        else
            modulationPath.addRectangle (sliderPos, top + 0.45f * h, left + modulatedValue * w - sliderPos, 0.1f * h);
    }

    // The gradient runs from half height to the bottom. Normally it fades from 1 to 0.6 opacity;
    // greyed out, from 0.4 to 0.1.
    const auto topAlpha = greyedOut ? greyedOutOpacity : 1.0f;
    const auto bottomAlpha = greyedOut ? 0.1f : 0.6f;
    g.setGradientFill (juce::ColourGradient::vertical (mainColour.withAlpha (topAlpha), top + 0.5f * h, mainColour.withAlpha (bottomAlpha), top + h));
    g.fillPath (shapePath);

    if (showModulation && ! greyedOut)
    {
        g.setColour (mainColour.darker (1.0f));
        g.fillPath (modulationPath);
    }

    const auto lineColour = greyable (juce::Colours::white);
    g.setColour (lineColour);
    // The white frame is drawn in every style, after the fill and the modulation bar.
    g.drawRect (juce::Rectangle<float> (left, top, w, h), getRectLineWidth());

    if (! vertical && centredBar)
    {
        const auto line = getLineWidth();
        // A centred bar draws a thumb two line widths wide across 70 % of the height, then stops
        // without value text.
        g.fillRoundedRectangle (sliderPos - line, top + 0.15f * h, 2.0f * line, 0.7f * h, 0.8f * line);
        return;
    }

    if (imageMode)
        return;

    // Above the value line (left of it), unless there is no room: then below (right of) it.
    const auto fullHeight = getValueFont().getHeight();
    // The text height is capped at 45 % of the bar's width.
    const auto textHeight = std::min (fullHeight, 0.45f * w);
    g.setFont (getValueFont().withHeight (textHeight));
    const auto text = textValue (slider);

    if (vertical)
    {
        // If the full font height does not fit between the top and the value line, the text goes
        // below the line. Example: a font of 20 with 15 pixels of room puts it below.
        const auto offset = fullHeight > sliderPos - top ? 0.0f : textHeight;
        g.drawFittedText (text, x, static_cast<int> (sliderPos - offset), width, static_cast<int> (textHeight), juce::Justification::centred, 2);
    }
    else
    {
        // The text box is twice the text height wide. It goes left of the value unless the value
        // lies within twice the font height of the left edge, where it goes right.
        const auto offset = sliderPos - left < 2.0f * fullHeight ? 0.0f : 2.0f * textHeight;
        g.drawFittedText (text, static_cast<int> (sliderPos - offset), y, static_cast<int> (2.0f * textHeight), height, juce::Justification::centred, 2);
    }
}
