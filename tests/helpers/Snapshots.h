#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Renders components into images the way the editor draws them, writes them as PNG files in the
    build tree for people to look at, and probes their pixels. */
namespace Snapshots
{
/** The component painted over a background colour, at its own size. */
juce::Image render (juce::Component& component, juce::Colour background);

/** Writes `image` as `<build folder>/snapshots/<name>.png`; returns the file. */
juce::File write (const juce::Image& image, const juce::String& name);

/** Whether the image has a pixel within `tolerance` (per channel, alpha included) of `colour`. */
bool contains (const juce::Image& image, juce::Colour colour, int tolerance = 8);

/** Whether two colours differ by at most `tolerance` in every channel, alpha included. */
bool near (juce::Colour a, juce::Colour b, int tolerance = 8);
} // namespace Snapshots
