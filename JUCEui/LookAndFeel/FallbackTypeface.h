#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A typeface that draws each character with the first of its faces that holds it: the
    interface's own face first (its glyphs, spacing and kerning), then the fallback faces for the
    characters it lacks ("✓", "日本"). A character no face holds shows the first face's
    missing-glyph box. Glyphs are copied on first use. Message thread, like all drawing. */
class FallbackTypeface : public juce::CustomTypeface
{
public:
    /** `primary` must not be null; null fallbacks are left out. */
    FallbackTypeface (const juce::Typeface::Ptr& primary, const std::vector<juce::Typeface::Ptr>& fallbacks);

    /** Whether `face` has a glyph of its own for `character`. A face draws a character it lacks as
        its missing-glyph box, the glyph it gives U+FFFF, which no face holds. */
    static bool holds (juce::Typeface& face, juce::juce_wchar character);

protected:
    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    std::vector<juce::Typeface::Ptr> faces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackTypeface)
};
