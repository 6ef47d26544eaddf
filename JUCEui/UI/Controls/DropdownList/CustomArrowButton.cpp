/*
 * Draws an arrow button from a unit triangle built once and scaled into the button on each paint;
 * pressing offsets it by a pixel and shrinks its shadow.
 */
#include "JUCEui/UI/Controls/DropdownList/CustomArrowButton.h"

CustomArrowButton::CustomArrowButton (const juce::String& name, float direction, juce::Colour arrowColour)
    : juce::ArrowButton (name, direction, arrowColour)
    , colour (arrowColour)
{
    arrow.addTriangle (0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    // Rotated about the unit square's centre so the square still bounds it: 0.5 turns points it
    // left.
    arrow.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::twoPi * direction, 0.5f, 0.5f));
}

void CustomArrowButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const auto shift = down ? 1.0f : 0.0f;
    // The arrow's square is the width less 10 pixels; a button 10 pixels wide or narrower draws
    // nothing.
    const auto side = static_cast<float> (getWidth()) - 10.0f;
    if (! (side > 0.0f))
        return;
    auto shape = arrow;
    shape.applyTransform (shape.getTransformToScaleToFit (5.0f + shift, (static_cast<float> (getHeight()) - side) * 0.5f + shift, side, side, false));
    juce::DropShadow (juce::Colours::black.withAlpha (0.3f), down ? 2 : 4, {}).drawForPath (g, shape);
    g.setColour (colour);
    g.fillPath (shape);
}

void CustomArrowButton::setColor (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}
