#pragma once

#include <juce_graphics/juce_graphics.h>

/** The picture an icon button shows instead of its text: waveforms ("sin", "tri", "saw", "isaw",
    "sqr", "rand"), filter responses ("lowpass", "hipass", "bandpass", "notch", "lowshelf"),
    envelope shapes ("stop", "rampUpAndDown", "rampDown", "rampUp") and routings ("serial",
    "parallel2", "parallel4", "forward", "forward/forward", "forward/backward"). */
struct ButtonSymbol
{
    /** Lines to stroke. */
    juce::Path outline;

    /** Dots and arrow heads to fill in the same colour. */
    juce::Path filled;

    /** The symbol called `name`, drawn in the box (0, 0, boxWidth, boxHeight); `lineWidth` is the
        stroke width, which the double arrows leave room for. Both paths are empty for an unknown
        name. */
    static ButtonSymbol make (const juce::String& name, float boxWidth, float boxHeight, float lineWidth);
};
