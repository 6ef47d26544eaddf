/*
 * Builds the paths for a named button symbol. make() lays a Grid over the box, then runs the maker
 * whose name equals the one asked for. Each maker draws strokes into outline and solid shapes into
 * filled, in coordinates whose origin is the box's top-left corner. Names must match exactly, so
 * an unknown name leaves both paths empty and nothing is drawn.
 */
#include "JUCEui/LookAndFeel/ButtonSymbol.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
/** The drawing grid of a symbol: an inner area 70 % of the box wide and half of it high. */
struct Grid
{
    // Example for a 100 × 40 box: x0 15, x1 85, iw 70, xm 50, yT 10, yB 30, up -20, yM 20.
    Grid (float boxWidth, float boxHeight, float lineWidth)
        : height (boxHeight)
        , x0 (0.15f * boxWidth)
        , x1 (0.85f * boxWidth)
        , iw (x1 - x0)
        , xm (x0 + 0.5f * iw)
        , yT (0.25f * boxHeight)
        , yB (0.75f * boxHeight)
        , up (yT - yB)
        , yM (yB + 0.5f * up)
        , line (lineWidth)
    {
    }

    // The constructor's initialisers run in the order these fields are declared, and each one
    // reads earlier fields, so reordering the fields would read uninitialised values.
    float height;
    float x0, x1, iw, xm;
    float yT, yB;
    float up; // the signed height of the grid: negative, because y grows downwards
    float yM;
    float line;
};

void polyline (juce::Path& p, std::initializer_list<juce::Point<float>> points)
{
    auto first = true;

    // Only the first point starts a new subpath, so each polyline is stroked on its own and is not
    // joined to the one before it.
    for (const auto& point : points)
    {
        if (first)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
        first = false;
    }
}

void dot (juce::Path& p, float x, float y, float radius)
{
    // addEllipse takes the top-left corner and the size, hence the radius is subtracted from the
    // centre.
    p.addEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);
}

void sine (ButtonSymbol& s, const Grid& g)
{
    constexpr int segments = 200;
    s.outline.startNewSubPath (g.x0, 0.5f * g.height);

    for (int i = 0; i < segments; ++i)
    {
        // i / (10 pi) sweeps just over one period across the 200 points.
        const auto phase = static_cast<float> (i) / (10.0f * juce::MathConstants<float>::pi);
        // Because up is negative, a positive sine goes up the screen. The swing is half the grid
        // height on each side: with up -20, the curve runs 10 pixels above and below the middle.
        s.outline.lineTo (g.x0 + static_cast<float> (i) * g.iw / static_cast<float> (segments), 0.5f * g.height + 0.5f * g.up * std::sin (phase));
    }
}

void randomSteps (ButtonSymbol& s, const Grid& g)
{
    // Fixed levels, in thousandths of the grid height, make the steps look random while drawing
    // the same each time.
    constexpr std::array<float, 6> levels{400.0f, 753.0f, 104.0f, 333.0f, 912.0f, 543.0f};
    s.outline.startNewSubPath (g.x0, 0.5f * g.height);

    for (std::size_t k = 0; k < levels.size(); ++k)
    {
        // Whole pixels give the steps crisp edges.
        const auto y = g.yB + std::trunc (std::trunc (g.up) * levels[k] / 1000.0f);
        const auto step = g.iw / static_cast<float> (levels.size());
        s.outline.lineTo (std::trunc (g.x0 + static_cast<float> (k) * step), y);
        // Each step is a flat run at its level; the vertical edges come from the line joining one
        // step's end to the next step's start.
        s.outline.lineTo (std::trunc (g.x0 + static_cast<float> (k + 1) * step), y);
    }
}

void lowpass (ButtonSymbol& s, const Grid& g)
{
    const auto y1 = g.yB + 0.75f * g.up;
    s.outline.startNewSubPath (g.x0, y1);
    s.outline.lineTo (g.x0 + 0.4f * g.iw, y1);
    // The first control point keeps the curve level, while the second, at 1.5 × up (above the grid
    // top), raises a peak before the fall to the bottom right.
    s.outline.cubicTo (g.x0 + 0.69f * g.iw, y1, g.x0 + 0.7f * g.iw, g.yB + 1.5f * g.up, g.x1, g.yB);
}

void hipass (ButtonSymbol& s, const Grid& g)
{
    s.outline.startNewSubPath (g.x0, g.yB);
    // The mirror of lowpass: the curve rises from the bottom left with a peak, then stays flat at
    // three quarters of the height.
    s.outline.cubicTo (g.x0 + 0.3f * g.iw, g.yB + 1.5f * g.up, g.x0 + 0.29f * g.iw, g.yB + 0.75f * g.up, g.x0 + 0.6f * g.iw, g.yB + 0.75f * g.up);
    s.outline.lineTo (g.x1, g.yB + 0.75f * g.up);
}

void bandpass (ButtonSymbol& s, const Grid& g)
{
    s.outline.startNewSubPath (g.x0, g.yB);
    s.outline.lineTo (g.x0 + 0.25f * g.iw, g.yB);
    // Both control points sit at the centre at 1.15 × up; a cubic curve reaches 0.75 of its
    // control points' height at its middle. The peak is therefore 0.8625 × up, about 17 pixels
    // above yB when up is -20.
    s.outline.cubicTo (g.xm, g.yB + 1.15f * g.up, g.xm, g.yB + 1.15f * g.up, g.x0 + 0.75f * g.iw, g.yB);
    s.outline.lineTo (g.x1, g.yB);
}

void notch (ButtonSymbol& s, const Grid& g)
{
    const auto y1 = g.yB + 0.75f * g.up;
    s.outline.startNewSubPath (g.x0, y1);
    s.outline.lineTo (g.x0 + 0.35f * g.iw, y1);
    // The control points lie below the grid bottom, so the dip at the middle reaches yB + 0.075 ×
    // up, just above the bottom line.
    s.outline.cubicTo (g.xm, g.yB - 0.15f * g.up, g.xm, g.yB - 0.15f * g.up, g.x0 + 0.65f * g.iw, y1);
    s.outline.lineTo (g.x1, y1);
}

void lowshelf (ButtonSymbol& s, const Grid& g)
{
    const auto y1 = g.yB + 0.35f * g.up;
    const auto y2 = g.yB + 0.75f * g.up;
    s.outline.startNewSubPath (g.x0, y1);
    s.outline.lineTo (g.x0 + 0.25f * g.iw, y1);
    // The curve rises from the lower level on the left (0.35 × up) to the higher one on the right
    // (0.75 × up), with its bend between the quarter and three-quarter points of the width.
    s.outline.cubicTo (g.xm, y1, g.xm, y2, g.x0 + 0.75f * g.iw, y2);
    s.outline.lineTo (g.x1, y2);
}

/** An envelope drawn as a line through six points at the given fractions of the grid's width and
    levels (true: top). */
void envelope (ButtonSymbol& s, const Grid& g, std::array<std::pair<float, bool>, 6> points)
{
    // Example: the "stop" envelope's point at 0.2 lies at x0 + 0.2 × iw, at yT or yB as its flag
    // says.
    s.outline.startNewSubPath (g.x0 + points[0].first * g.iw, points[0].second ? g.yT : g.yB);

    for (std::size_t i = 1; i < points.size(); ++i)
        s.outline.lineTo (g.x0 + points[i].first * g.iw, points[i].second ? g.yT : g.yB);
}

void serial (ButtonSymbol& s, const Grid& g)
{
    const auto q = 0.25f * g.iw;
    polyline (s.outline, {{g.x1, g.yM}, {g.xm, g.yM}});

    for (int j = 0; j < 4; ++j)
    {
        // The four inputs sit at the eighths of the grid height: with yB 30 and up -20 they are at
        // 27.5, 22.5, 17.5 and 12.5.
        const auto yj = g.yB + (static_cast<float> (j) + 0.5f) * 0.25f * g.up;
        polyline (s.outline, {{g.xm, g.yM}, {g.x0 + q, yj}, {g.x0, yj}});
    }

    // The dot's radius is a tenth of the grid width, and it sits on the single output line.
    dot (s.filled, g.x1 - q, g.yM, g.iw / 10.0f);
}

void parallel2 (ButtonSymbol& s, const Grid& g)
{
    const auto q = 0.25f * g.iw;
    polyline (s.outline, {{g.x1, g.yM}, {g.x1 - q, g.yM}});

    for (const auto k : {0.5f, 1.5f})
    {
        // k = 0.5 and k = 1.5 put the two branches at a quarter and at three quarters of the grid
        // height.
        const auto yk = g.yB + 0.5f * k * g.up;
        polyline (s.outline, {{g.x1 - q, g.yM}, {g.xm, yk}, {g.x0 + q, yk}});

        for (const auto twig : {-0.125f, 0.125f})
        {
            // Each branch splits into two twigs an eighth of the grid height above and below it.
            const auto yTwig = yk + twig * g.up;
            polyline (s.outline, {{g.x0 + q, yk}, {g.x0 + g.iw / 6.0f, yTwig}, {g.x0, yTwig}});
        }

        dot (s.filled, g.xm, yk, g.iw / 10.0f);
    }
}

void parallel4 (ButtonSymbol& s, const Grid& g)
{
    const auto q = 0.25f * g.iw;
    polyline (s.outline, {{g.x1, g.yM}, {g.x1 - q, g.yM}});

    for (int j = 0; j < 4; ++j)
    {
        const auto yj = g.yB + (static_cast<float> (j) + 0.5f) * 0.25f * g.up;
        polyline (s.outline, {{g.x1 - q, g.yM}, {g.xm, yj}, {g.x0, yj}});
        dot (s.filled, g.x0 + q, yj, g.iw / 10.0f);
    }
}

void forward (ButtonSymbol& s, const Grid& g)
{
    // d is 40 % of the grid height. The arrowhead's tip is at x1, reaching d above and below the
    // line, next to a vertical bar at x1.
    const auto d = 0.4f * (g.yB - g.yT);
    polyline (s.outline, {{g.x0, g.yM}, {g.x1, g.yM}});
    polyline (s.outline, {{g.x1, g.yT}, {g.x1, g.yB}});
    s.filled.addTriangle (g.x1, g.yM, g.x1 - d, g.yM - d, g.x1 - d, g.yM + d);
}

/** Two horizontal arrows, the upper pointing right; the lower pointing right or, with
    `lowerBackward`, left. The lines stop one line width short of the tips so they stay sharp. */
void twoArrows (ButtonSymbol& s, const Grid& g, bool lowerBackward)
{
    const auto d = 0.4f * (g.yB - g.yT);
    const auto upper = g.yM - d;
    // Example: yT 10 and yB 30 give d 8, so the upper arrow is at 12 and the lower one at 28.
    const auto lower = g.yM + d;

    polyline (s.outline, {{g.x0, upper}, {g.x1 - g.line, upper}});
    // Each arrowhead is a right triangle, with its tip on the arrow's line and its back edge
    // reaching from the middle line to d beyond the arrow.
    s.filled.addTriangle (g.x1, upper, g.x1 - d, g.yM, g.x1 - d, upper - d);

    if (lowerBackward)
    {
        polyline (s.outline, {{g.x0 + g.line, lower}, {g.x1, lower}});
        s.filled.addTriangle (g.x0, lower, g.x0 + d, g.yM, g.x0 + d, lower + d);
    }
    else
    {
        polyline (s.outline, {{g.x0, lower}, {g.x1 - g.line, lower}});
        s.filled.addTriangle (g.x1, lower, g.x1 - d, g.yM, g.x1 - d, lower + d);
    }
}

using SymbolMaker = void (*) (ButtonSymbol&, const Grid&);

// The array's size must match the number of entries. The lambdas capture nothing, so each one
// converts to a SymbolMaker.
const std::array<std::pair<const char*, SymbolMaker>, 21> symbolMakers{{
    {"sin", sine},
    {"tri", [] (ButtonSymbol& s, const Grid& g)
     { polyline (s.outline, {{g.x0, 0.5f * g.height}, {g.x0 + 0.25f * g.iw, g.yT}, {g.x0 + 0.75f * g.iw, g.yB}, {g.x1, 0.5f * g.height}}); }},
    {"saw", [] (ButtonSymbol& s, const Grid& g)
     { polyline (s.outline, {{g.x0, g.yB}, {g.x1, g.yT}, {g.x1, g.yB}}); }},
    {"isaw", [] (ButtonSymbol& s, const Grid& g)
     { polyline (s.outline, {{g.x0, g.yT}, {g.x1, g.yB}, {g.x1, g.yT}}); }},
    {"sqr", [] (ButtonSymbol& s, const Grid& g)
     { polyline (s.outline, {{g.x0, 0.5f * g.height}, {g.x0, g.yT}, {g.xm, g.yT}, {g.xm, g.yB}, {g.x1, g.yB}, {g.x1, 0.5f * g.height}}); }},
    {"rand", randomSteps},
    {"lowpass", lowpass},
    {"hipass", hipass},
    {"bandpass", bandpass},
    {"notch", notch},
    {"lowshelf", lowshelf},
    {"stop", [] (ButtonSymbol& s, const Grid& g)
     { envelope (s, g, {{{0.0f, true}, {0.2f, true}, {0.2f, false}, {0.8f, false}, {0.8f, true}, {1.0f, true}}}); }},
    {"rampUpAndDown", [] (ButtonSymbol& s, const Grid& g)
     { envelope (s, g, {{{0.0f, true}, {0.2f, true}, {0.4f, false}, {0.6f, false}, {0.8f, true}, {1.0f, true}}}); }},
    {"rampDown", [] (ButtonSymbol& s, const Grid& g)
     { envelope (s, g, {{{0.0f, true}, {0.2f, true}, {0.5f, false}, {0.8f, false}, {0.8f, true}, {1.0f, true}}}); }},
    {"rampUp", [] (ButtonSymbol& s, const Grid& g)
     { envelope (s, g, {{{0.0f, true}, {0.2f, true}, {0.2f, false}, {0.5f, false}, {0.8f, true}, {1.0f, true}}}); }},
    {"serial", serial},
    {"parallel2", parallel2},
    {"parallel4", parallel4},
    {"forward", forward},
    {"forward/forward", [] (ButtonSymbol& s, const Grid& g)
     { twoArrows (s, g, false); }},
    {"forward/backward", [] (ButtonSymbol& s, const Grid& g)
     { twoArrows (s, g, true); }},
}};
} // namespace

ButtonSymbol ButtonSymbol::make (const juce::String& name, float boxWidth, float boxHeight, float lineWidth)
{
    ButtonSymbol symbol;
    const Grid grid (boxWidth, boxHeight, lineWidth);

    // Every entry is compared with the name; because the names differ, at most one maker draws.
    for (const auto& [symbolName, maker] : symbolMakers)
        if (name == symbolName)
            maker (symbol, grid);

    return symbol;
}
