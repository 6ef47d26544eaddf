/*
 * Turns an editor's window height into line widths, margins, bar heights and fonts. initValues
 * fixes every base size once, as a multiple of the design height divided by 360, together with the
 * share of the height left to the controls. setCurrentWindowHeight only moves the current height,
 * and each getter scales its base size by getCurrentRatio.
 */
#include "JUCEui/LookAndFeel/WindowScale.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Sizes are designed for this window height. */
constexpr float designUnitHeight = 360.0f;
} // namespace

WindowScale::WindowScale()
{
    initValues (designUnitHeight, false, false);
    // The base sizes for a 360 pixel window are kept, but the flag is cleared, so isInitialised is
    // false until an editor calls initValues itself.
    initialised = false;
}

const WindowScale& WindowScale::unscaled()
{
    static const WindowScale scale;
    return scale;
}

void WindowScale::initValues (float windowHeight, bool keyboard, bool pageSelector)
{
    if (! std::isfinite (windowHeight) || windowHeight <= 0.0f)
        return;

    // For a 540 pixel window a is 1.5, which gives a 30 pixel font and a 52.5 pixel header.
    const auto a = windowHeight / designUnitHeight;
    initialWindowHeight = windowHeight;
    currentWindowHeight = windowHeight;
    initialLineWidth = 1.5f * a;
    initialFontHeight = 20.0f * a;
    initialMargin = 2.2f * a;
    initialHeaderHeight = 35.0f * a;
    initialPageSelectorHeight = pageSelector ? 25.0f * a : 0.0f;
    initialKeyboardHeight = keyboard ? 50.0f * a : 0.0f;
    // Every term scales with a, so this share depends only on the bars: 325/360 ≈ 0.90 with
    // neither bar, and 250/360 ≈ 0.69 with both.
    initialPluginRatio = (windowHeight - initialHeaderHeight - initialPageSelectorHeight - initialKeyboardHeight) / windowHeight;
    initialised = true;
}

void WindowScale::setCurrentWindowHeight (float height)
{
    // Unlike initValues, this accepts a height of zero.
    if (std::isfinite (height) && height >= 0.0f)
        currentWindowHeight = height;
}

float WindowScale::getCurrentRatio() const noexcept
{
    return initialised ? currentWindowHeight / initialWindowHeight : 1.0f;
}

float WindowScale::atLeastOne (float size) const
{
    // At half height with no bars, the line width is 0.5 × 1.5 × 0.90 ≈ 0.68, which max raises to
    // 1.
    const auto scaled = static_cast<double> (getCurrentRatio()) * static_cast<double> (size) * static_cast<double> (initialPluginRatio);
    return static_cast<float> (std::max (1.0, scaled));
}

float WindowScale::getLineWidth() const
{
    return atLeastOne (initialLineWidth);
}

float WindowScale::getRectLineWidth() const
{
    return 0.5f * getLineWidth();
}

float WindowScale::getHorizontalMargin() const
{
    return atLeastOne (initialMargin);
}

float WindowScale::getVerticalMargin() const
{
    return 2.0f * getHorizontalMargin();
}

float WindowScale::getHeaderHeight() const noexcept
{
    // Bar heights use r alone: they are neither reduced by the plug-in ratio nor raised to at
    // least 1.
    return getCurrentRatio() * initialHeaderHeight;
}

float WindowScale::getPageSelectorHeight() const noexcept
{
    return getCurrentRatio() * initialPageSelectorHeight;
}

float WindowScale::getKeyboardHeight() const noexcept
{
    return getCurrentRatio() * initialKeyboardHeight;
}

juce::Font WindowScale::getValueFont() const
{
    return Kelmor::getFontLight().withHeight (getCurrentRatio() * initialFontHeight * initialPluginRatio);
}

juce::Font WindowScale::getTitleFont() const
{
    const auto font = getValueFont();
    return font.withHeight (1.5f * font.getHeight());
}
