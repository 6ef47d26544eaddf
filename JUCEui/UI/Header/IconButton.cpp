/*
 * Draws the button's own icon path in the largest square that fits, centred in the button and
 * stroked in white, with an alpha that follows the button's state.
 */
#include "JUCEui/UI/Header/IconButton.h"

IconButton::IconButton (const juce::String& name, std::unique_ptr<IconPath> iconPath, float stroke, bool mirror)
    : juce::Button (name)
    , icon (std::move (iconPath))
    , strokeFactor (stroke)
    , mirrored (mirror)
{
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto size = static_cast<float> (std::min (getWidth(), getHeight()));
    if (size <= 0.0f)
        return;
    auto path = icon->path (0.0f, 0.0f, size, size);
    // Mirroring pivots on the square's centre, so the icon stays inside the square; a 60×40 button
    // then shifts its 40-pixel square 10 pixels right.
    if (mirrored)
        path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, size / 2.0f, size / 2.0f));
    path.applyTransform (juce::AffineTransform::translation ((static_cast<float> (getWidth()) - size) / 2.0f, (static_cast<float> (getHeight()) - size) / 2.0f));

    const auto opacity = ! isEnabled() ? 0.3f : down      ? 0.6f
                                            : highlighted ? 0.9f
                                                          : 1.0f;
    g.setColour (juce::Colours::white.withAlpha (opacity));
    // A 30-pixel square with a factor of 1.5 gives a stroke 1.5 pixels wide.
    g.strokePath (path, juce::PathStrokeType (size / 30.0f * strokeFactor));
}
