#include "JUCEui/LookAndFeel/Kelmor.h"

#include "FontData.h"
#include "JUCEui/LookAndFeel/FallbackTypeface.h"

#include <cmath>

namespace
{
/** Faces for the characters Oswald lacks: symbols and most scripts, then Chinese, Japanese and
    Korean. A face the system does not have is found by no character. */
const std::vector<juce::Typeface::Ptr>& fallbackFaces()
{
    static const std::vector<juce::Typeface::Ptr> faces{juce::Typeface::createSystemTypefaceFor (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain)),
                                                        juce::Typeface::createSystemTypefaceFor (juce::Font ("Droid Sans Fallback", 12.0f, juce::Font::plain))};
    return faces;
}

juce::Font makeFont (const char* data, int size)
{
    return juce::Font (new FallbackTypeface (juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size)), fallbackFaces()));
}

/** WCAG 2's relative luminance of an sRGB colour. */
float relativeLuminance (juce::Colour colour)
{
    const auto linear = [] (juce::uint8 component)
    {
        const auto c = static_cast<float> (component) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear (colour.getRed()) + 0.7152f * linear (colour.getGreen()) + 0.0722f * linear (colour.getBlue());
}
} // namespace

float Kelmor::contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05f) / (std::min (la, lb) + 0.05f);
}

juce::Colour Kelmor::readableOn (juce::Colour text, juce::Colour backdrop)
{
    // Mixing towards white raises the luminance steadily; a hundredth at a time finds the least mix.
    for (int step = 0; step <= 100; ++step)
    {
        const auto mixed = text.interpolatedWith (juce::Colours::white, static_cast<float> (step) / 100.0f);
        if (contrastRatio (mixed, backdrop) >= minimumTextContrast)
            return mixed;
    }
    return juce::Colours::white;
}

juce::Colour Kelmor::lightestSectionBackdrop()
{
    auto lightest = background;
    for (const auto& colour : {blue, green, mauve, orange, red, yellow})
    {
        const auto backdrop = background.overlaidWith (colour.withAlpha (sectionTintAlpha));
        if (relativeLuminance (backdrop) > relativeLuminance (lightest))
            lightest = backdrop;
    }
    return lightest;
}

juce::Font Kelmor::getFontLight()
{
    static const juce::Font light = makeFont (FontData::OswaldLight_ttf, FontData::OswaldLight_ttfSize);
    return light;
}

juce::Font Kelmor::getFontRegular()
{
    static const juce::Font regular = makeFont (FontData::OswaldRegular_ttf, FontData::OswaldRegular_ttfSize);
    return regular;
}

juce::Font Kelmor::getFontBold()
{
    static const juce::Font bold = makeFont (FontData::OswaldBold_ttf, FontData::OswaldBold_ttfSize);
    return bold;
}
