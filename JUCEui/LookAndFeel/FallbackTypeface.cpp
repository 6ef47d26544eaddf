#include "JUCEui/LookAndFeel/FallbackTypeface.h"

namespace
{
/** The advance (in heights) and outline `face` gives `character`; a negative advance without one. */
float glyphOf (juce::Typeface& face, juce::juce_wchar character, juce::Path& outline)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    if (glyphs.isEmpty() || offsets.size() < 2)
        return -1.0f;
    face.getOutlineForGlyph (glyphs.getFirst(), outline);
    return offsets[1];
}
} // namespace

FallbackTypeface::FallbackTypeface (const juce::Typeface::Ptr& primary, const std::vector<juce::Typeface::Ptr>& fallbacks)
{
    jassert (primary != nullptr); // the interface's own face is what this typeface draws first
    faces.push_back (primary);
    for (const auto& face : fallbacks)
        if (face != nullptr)
            faces.push_back (face);
    setCharacteristics (primary->getName(), primary->getStyle(), primary->getAscent(), ' ');
    // Printable ASCII up front, with the primary face's kerning between those characters.
    addGlyphsFromOtherTypeface (*primary, ' ', '~' - ' ' + 1);
}

bool FallbackTypeface::holds (juce::Typeface& face, juce::juce_wchar character)
{
    juce::Path missing, outline;
    const auto missingAdvance = glyphOf (face, 0xffff, missing);
    const auto advance = glyphOf (face, character, outline);
    return advance >= 0.0f && (advance != missingAdvance || outline != missing);
}

bool FallbackTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* drawing = faces.front().get();
    for (const auto& face : faces)
        if (holds (*face, character))
        {
            drawing = face.get();
            break;
        }
    juce::Path outline;
    const auto advance = glyphOf (*drawing, character, outline);
    if (advance < 0.0f)
        return false;
    addGlyph (character, outline, advance);
    return true;
}
