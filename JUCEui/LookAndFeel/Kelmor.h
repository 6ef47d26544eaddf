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

/** How strongly a section tints the background behind its controls, at its top edge (the tint
    fades towards the bottom). */
inline constexpr float sectionTintAlpha = 0.21f;

/** The least contrast ratio of text against what it is drawn on (WCAG's 4.5:1 for body text). */
inline constexpr float minimumTextContrast = 4.5f;

/** The contrast ratio of two opaque colours, 1 to 21 (WCAG 2: relative luminances plus 0.05,
    the lighter over the darker). */
float contrastRatio (juce::Colour a, juce::Colour b);

/** `text` mixed towards white just enough to stand at minimumTextContrast against `backdrop`
    (as it is, when it already does). */
juce::Colour readableOn (juce::Colour text, juce::Colour backdrop);

/** The lightest backdrop a control's text can have: the background under the strongest tint of
    the lightest palette colour a section takes. */
juce::Colour lightestSectionBackdrop();

/** Oswald Light, the text face of the interface. The typeface is decoded from the embedded data
    on the first call and shared afterwards; callers copy the font and set the height they need.
    Characters Oswald lacks are drawn with the system's DejaVu Sans or Droid Sans Fallback (CJK).
    Message thread. */
juce::Font getFontLight();

/** Oswald Regular, decoded once like getFontLight(). */
juce::Font getFontRegular();

/** Oswald Bold, decoded once like getFontLight(). */
juce::Font getFontBold();
} // namespace Kelmor
