#pragma once

#include "AudioStuff/Common/Parameters/CurveFunction.h"

class Parameter;

/** The mapping between a float parameter's range and normalised positions 0..1 that hosts use:
    through the parameter's curves, or linear without them, with no grid.

    A normalised position (a float) stands for a small interval of values, those that
    toNormalised maps to it; fromNormalised returns the value of that interval with the fewest
    significant decimal digits. So a value that people type, a default or a preset value (250 Hz,
    0 dB, 1.2 kHz) comes back exactly after a trip through its normalised position, and 0 dB stays
    a gain of exactly 1. Where the values are coarser than the positions, a position that no value
    maps to reads as the nearest position above it that one does, so every value returned maps back
    to itself. Any thread; allocates nothing. */
class ExactParameterMapping
{
public:
    /** The mapping of `parameter`'s range and curves (copied: the parameter need not outlive it). */
    explicit ExactParameterMapping (const Parameter& parameter);

    /** The position of `value`, clamped to the range first. */
    [[nodiscard]] float toNormalised (float value) const noexcept;

    /** The simplest value at position `normalised` (clamped to 0..1), or at the nearest position
        above it that a value has. */
    [[nodiscard]] float fromNormalised (float normalised) const noexcept;

private:
    [[nodiscard]] float curveFrom (float normalised) const noexcept;

    float min;
    float max;
    CurveFunction from;
    CurveFunction to;
};
