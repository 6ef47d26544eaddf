#include "JUCEui/LookAndFeel/Kelmor.h"

#include "FontData.h"

namespace
{
juce::Font makeFont (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size)));
}
} // namespace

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
