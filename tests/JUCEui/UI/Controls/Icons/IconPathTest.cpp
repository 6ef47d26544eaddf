/*
 * Checks the geometry of each icon path generator. Every icon is built fresh from allIcons and
 * drawn into a box, then its bounds or its points are compared with that box. pointsOf walks the
 * path's elements and collects every coordinate, Bézier control points included, so the finiteness
 * and distance checks see every number the path holds.
 */
#include "JUCEui/UI/Controls/Icons/IconPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
/** Every point of a path, control points included, in order. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    // The iterator yields raw path elements. closeSubPath carries no point and falls through every
    // branch, so it adds nothing.
    for (juce::Path::Iterator it (path); it.next();)
    {
        using Type = juce::Path::Iterator::PathElementType;
        // startNewSubPath and lineTo carry one point in x1,y1. quadraticTo adds a control point
        // and an end point, and cubicTo adds two control points and an end point.
        if (it.elementType == Type::startNewSubPath || it.elementType == Type::lineTo)
            points.emplace_back (it.x1, it.y1);
        else if (it.elementType == Type::quadraticTo)
            points.insert (points.end(), {{it.x1, it.y1}, {it.x2, it.y2}});
        else if (it.elementType == Type::cubicTo)
            points.insert (points.end(), {{it.x1, it.y1}, {it.x2, it.y2}, {it.x3, it.y3}});
    }

    return points;
}

// Factories rather than instances, so each call returns a new icon. The name labels failures
// through SCOPED_TRACE.
std::vector<std::pair<const char*, std::function<std::unique_ptr<IconPath>()>>> allIcons()
{
    return {{"undo", []
             { return std::make_unique<UndoPath>(); }},
            {"dice", []
             { return std::make_unique<DicePath>(); }},
            {"web link", []
             { return std::make_unique<WebUrlPath>(); }},
            {"star", []
             { return std::make_unique<StarPath>(); }},
            {"preset pack", []
             { return std::make_unique<PresetPackPath>(); }}};
}
} // namespace

TEST (IconPath, EveryIconStaysInsideItsBoxWhateverItsPosition)
{
    for (const auto& [name, make] : allIcons())
    {
        // The box is placed at (40,25) with side 100, yet the check below is against a box of the
        // same size at the origin. The test therefore expects the position arguments not to move
        // the path's bounds.
        const auto bounds = make()->path (40.0f, 25.0f, 100.0f, 100.0f).getBounds();
        SCOPED_TRACE (name);
        EXPECT_FALSE (bounds.isEmpty());
        // The 0.001 slack on each side absorbs float rounding, so an icon that touches its box's
        // border still passes.
        EXPECT_TRUE (juce::Rectangle<float> (-0.001f, -0.001f, 100.002f, 100.002f).contains (bounds));
    }
}

TEST (IconPath, ZeroAndTinySizesGiveFinitePaths)
{
    // Sizes 0 and 1e-6 catch any division by the size or by lengths derived from it. Every point,
    // control points included, must stay finite.
    for (const auto& [name, make] : allIcons())
        for (const auto size : {0.0f, 1.0e-6f, 0.5f})
        {
            SCOPED_TRACE (std::string (name) + " at " + std::to_string (size));
            for (const auto& point : pointsOf (make()->path (0.0f, 0.0f, size, size)))
                EXPECT_TRUE (std::isfinite (point.x) && std::isfinite (point.y));
        }
}

TEST (IconPath, UndoArrowRunsFromItsTipRoundTheRightAndBackLeft)
{
    // In a 100 by 100 box, the arrow starts at (30,30), has its left edge at x=30 and its arc near
    // x=70, and ends at (36,70).
    const auto path = UndoPath().path (0.0f, 0.0f, 100.0f, 100.0f);
    const auto points = pointsOf (path);

    ASSERT_FALSE (points.empty());
    EXPECT_EQ (points.front(), juce::Point<float> (30.0f, 30.0f));
    EXPECT_FLOAT_EQ (path.getBounds().getX(), 30.0f);
    EXPECT_NEAR (path.getBounds().getRight(), 70.0f, 1.0e-2f); // the arc is drawn in short straight segments
    EXPECT_NEAR (points.back().x, 36.0f, 1.0e-4f);
    EXPECT_NEAR (points.back().y, 70.0f, 1.0e-4f);
}

TEST (IconPath, StarIsCentredAndSizedByTheHeightOnly)
{
    // nearest starts huge and farthest starts at zero, so the first point sets both.
    float nearest = 1.0e9f, farthest = 0.0f;

    // In a 200 by 100 box, a centre of (50,50), an inner radius of 15 and an outer radius of 35
    // all follow from the height of 100 alone; the extra width changes nothing.
    for (const auto& point : pointsOf (StarPath().path (0.0f, 0.0f, 200.0f, 100.0f)))
    {
        const auto distance = point.getDistanceFrom ({50.0f, 50.0f});
        nearest = std::min (nearest, distance);
        farthest = std::max (farthest, distance);
    }

    EXPECT_NEAR (nearest, 15.0f, 1.0e-3f);
    EXPECT_NEAR (farthest, 35.0f, 1.0e-3f);
}
