#pragma once

#include <juce_graphics/juce_graphics.h>

/** The interface's palette and typefaces. All colours are opaque; `white` is a warm off-white (use
    juce::Colours::white where pure white is meant). */
namespace Kelmor
{
inline const juce::Colour background{0xff1d1d1d};
inline const juce::Colour blackScreen{0xff000000};
inline const juce::Colour blue{0xff00b8f8};
inline const juce::Colour green{0xff54bd61};
inline const juce::Colour mauve{0xff977be4};
inline const juce::Colour orange{0xffffa600};
inline const juce::Colour red{0xffff6759};
inline const juce::Colour white{0xffeee2df};
inline const juce::Colour yellow{0xffffcc00};

/** Oswald Light, the text face of the interface. The typeface is decoded from the embedded data
    on the first call and shared afterwards; callers copy the font and set the height they need.
    Message thread. */
juce::Font getFontLight();

/** Oswald Regular, decoded once like getFontLight(). */
juce::Font getFontRegular();

/** Oswald Bold, decoded once like getFontLight(). */
juce::Font getFontBold();
} // namespace Kelmor
