/*
 * Checks the embedded fonts and logo. Each font getter must give a typeface of the expected family
 * and weight that measures text at a nonzero width. The embedded SVG data must parse as XML and
 * yield a drawable with nonempty bounds.
 */
#include "JUCEui/LookAndFeel/Kelmor.h"

#include "FontData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

TEST (Kelmor, EachEmbeddedTypefaceLoadsAsOswaldInItsWeight)
{
    const std::pair<juce::Font, const char*> fonts[]{{Kelmor::getFontLight(), "Light"},
                                                     {Kelmor::getFontRegular(), "Regular"},
                                                     {Kelmor::getFontBold(), "Bold"}};

    for (const auto& [font, style] : fonts)
    {
        SCOPED_TRACE (style);
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Oswald");
        EXPECT_EQ (typeface->getStyle(), style);
        // A nonzero width shows the typeface has usable glyphs, not just a name.
        EXPECT_GT (font.getStringWidthFloat ("WAVOLO"), 0.0f);
    }
}

TEST (Kelmor, MakerLogoIsADrawableSvg)
{
    const auto svg = juce::parseXML (juce::String::fromUTF8 (FontData::KELMOR_svg, FontData::KELMOR_svgSize));
    ASSERT_NE (svg, nullptr);

    const auto logo = juce::Drawable::createFromSVG (*svg);
    ASSERT_NE (logo, nullptr);
    EXPECT_FALSE (logo->getDrawableBounds().isEmpty());
}
