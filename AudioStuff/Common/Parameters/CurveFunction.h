#pragma once

/** A mapping curve between a parameter's range `min`..`max` and normalised positions 0..1.
    It transforms `count` (at most 4096) values of `buffer` in place and allocates nothing. */
using CurveFunction = void (*) (float min, float max, float* buffer, unsigned long count);
