/*
 * Builds the outlines of five icons, each from fractions of the given width and height, in a box
 * starting at the origin. Every coordinate scales with the size, so one icon serves any size.
 * StarPath uses only the height, so its star sits centred in a height-by-height square at the left
 * edge.
 */
#include "JUCEui/UI/Controls/Icons/IconPath.h"

juce::Path UndoPath::path (float, float, float width, float height) const
{
    const auto cx = 0.5f * width;
    const auto cy = 0.5f * height;
    // r is the radius of the U's arc, s the arrowhead's length and k its half-width: a height of
    // 20 gives r 4, s 2.4 and k 1.2, with the tip at (cx - 4, cy - 4).
    const auto r = 0.2f * height;
    const auto s = 0.12f * height;
    const auto k = 0.06f * height;
    const auto x0 = cx - r;
    const auto y0 = cy - r;

    juce::Path p;
    // Arrowhead pointing left, its tip at (x0, y0) where the upper stroke begins.
    p.addTriangle (x0, y0, x0 + s, y0 - k, x0 + s, y0 + k);
    p.startNewSubPath (x0, y0);
    p.lineTo (cx, y0);
    // JUCE angles start at twelve o'clock and run clockwise: 0 to pi is the right-hand half.
    p.addCentredArc (cx, cy, r, r, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    // After the arc ends at the bottom of the circle, the lower stroke runs back left to just
    // short of the tip's x.
    p.lineTo (x0 + k, cy + r);
    return p;
}

juce::Path DicePath::path (float, float, float width, float height) const
{
    const auto side = 0.64f * height;
    const auto cx = 0.5f * width;
    const auto cy = 0.5f * height;
    const auto pipRadius = 0.02f * height;
    // Pips sit a quarter of the side from the centre: a height of 20 gives side 12.8, q 3.2 and
    // pipRadius 0.4.
    const auto q = 0.25f * side;

    juce::Path p;
    p.addRoundedRectangle (0.5f * (width - side), 0.5f * (height - side), side, side, 0.1f * side);

    for (const auto& pip : {juce::Point<float> (cx, cy), {cx - q, cy - q}, {cx - q, cy + q}, {cx + q, cy - q}, {cx + q, cy + q}})
    {
        // Each pip starts its own subpath, so no line joins it to the previous pip.
        p.startNewSubPath (pip);
        p.addCentredArc (pip.x, pip.y, pipRadius, pipRadius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, false);
    }

    return p;
}

juce::Path WebUrlPath::path (float, float, float width, float height) const
{
    const auto mx = 0.15f * width;
    const auto my = 0.15f * height;

    juce::Path p;
    // The box runs from the top middle round the left, bottom and right sides to the right middle,
    // leaving its top-right quarter open for the arrow.
    p.startNewSubPath (0.5f * width, my);
    p.lineTo (mx, my);
    p.lineTo (mx, height - my);
    p.lineTo (width - mx, height - my);
    p.lineTo (width - mx, 0.5f * height);

    // The arrow runs from the centre to the top-right corner; its head goes out along the top edge
    // and back, then down the right edge.
    p.startNewSubPath (0.5f * width, 0.5f * height);
    p.lineTo (width - mx, my);
    p.lineTo (width - 2.5f * mx, my);
    p.lineTo (width - mx, my);
    p.lineTo (width - mx, 2.5f * my);
    return p;
}

juce::Path StarPath::path (float, float, float, float height) const
{
    juce::Path p;
    // Inner radius 0.15 and outer 0.35 of the height: a height of 20 gives centre (10, 10) and
    // radii 3 and 7.
    p.addStar ({0.5f * height, 0.5f * height}, 5, 0.15f * height, 0.35f * height, 0.0f);
    return p;
}

juce::Path PresetPackPath::path (float, float, float width, float height) const
{
    // d is the top and bottom margin, and e = d + 0.08 * height is the top of the body; the left
    // half rises to d as the tab. A height of 20 gives d 5 and e 6.6.
    const auto c = 0.18f * width;
    const auto d = 0.25f * height;
    const auto e = d + 0.08f * height;

    juce::Path p;
    p.startNewSubPath (c, d);
    p.lineTo (c, height - d);
    p.lineTo (width - c, height - d);
    p.lineTo (width - c, e);
    p.lineTo (0.5f * width, e);
    p.lineTo (0.5f * width, d);
    p.closeSubPath();
    return p;
}
