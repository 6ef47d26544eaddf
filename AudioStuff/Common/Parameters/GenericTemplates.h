#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"
#include "AudioStuff/Common/Parameters/ParameterTemplate.h"

/** Parameter shapes useful to any kernel, and the mapping curves between a range and normalised
    positions 0..1. Built where a kernel builds its table and discarded afterwards. */
struct GenericTemplates
{
    /** Fills every template. */
    GenericTemplates();

    ParameterTemplate onOffSmooth;
    ParameterTemplate onOff;
    ParameterTemplate zeroToOne;
    ParameterTemplate zeroToOneImmediate;
    ParameterTemplate minusOneToOne;
    ParameterTemplate minusOneToOneImmediate;
    ParameterTemplate percent;
    ParameterTemplate percentImmediate;
    ParameterTemplate bipolarPercent;
    ParameterTemplate percentAsFraction;
    ParameterTemplate bipolarPercentAsFraction;
    ParameterTemplate bipolarPercentImmediate;
    ParameterTemplate minusHalfToHalf;
    ParameterTemplate integerPlusMinus2;
    ParameterTemplate integerPlusMinus12;
    ParameterTemplate bipolarPercent50;
    ParameterTemplate fractionLimited;
    ParameterTemplate degrees;
    ParameterTemplate frequencyLinear;
    ParameterTemplate decibels24;
    ParameterTemplate rate;
    ParameterTemplate frequency;
    ParameterTemplate time;

    //==============================================================================
    // Curves: each transforms `count` (at most 4096) values in place; "range" is max - min.

    /** 0..1 -> value: clamp to 0..1, square root, times range plus min. */
    static void squareRoot (float min, float max, float* buffer, unsigned long count);

    /** value -> 0..1: clamp to min..max, minus min, divided by range, squared. */
    static void invertSquareRoot (float min, float max, float* buffer, unsigned long count);

    /** 0..1 -> value: clamp to 0..1, cubed, times range plus min. */
    static void powThree (float min, float max, float* buffer, unsigned long count);

    /** value -> 0..1: clamp to min..max, minus min, divided by range, to the power 0.33333334. */
    static void invertPowThree (float min, float max, float* buffer, unsigned long count);

    /** 0..1 -> Hz, equal travel per octave: interpolated between the note numbers of min and max,
        then converted to Hz. */
    static void ratioToFrequencies (float min, float max, float* buffer, unsigned long count);

    /** Hz -> 0..1: the inverse of ratioToFrequencies, after clamping to min..max. */
    static void frequenciesToRatio (float min, float max, float* buffer, unsigned long count);

    /** The exponent arrays of the cubic curves: 4096 values of 3 and of 0.33333334. */
    static const Buffer<float> three;
    static const Buffer<float> invertThree;
};
