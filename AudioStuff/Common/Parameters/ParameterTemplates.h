#pragma once

#include "AudioStuff/Common/Parameters/GenericTemplates.h"

#include <array>
#include <string>

/** The generic templates plus the parameter shapes of the three-band equaliser and its LFOs, and
    the vocabulary of tempo-synced rates. */
struct ParameterTemplates : GenericTemplates
{
    /** Fills every template. */
    ParameterTemplates();

    ParameterTemplate gain;
    ParameterTemplate crossoverFrequency;
    ParameterTemplate choiceOfThree;
    ParameterTemplate firstLfoDestination;
    ParameterTemplate lfoDestination;
    ParameterTemplate syncMode; ///< "Beat" (0) or "Free" (1)
    ParameterTemplate freeRate;
    ParameterTemplate syncRate;
    ParameterTemplate phase;
    ParameterTemplate offset;
    ParameterTemplate lfoType; ///< the shapes, "Sine" to "Random"
    ParameterTemplate output;  ///< "Output 1" to "Output 3"

    /** Number of synced rates: indices 0..17 run from "32bars" down to "1/32". */
    static constexpr int numSyncRates = 18;

    /** The note length of each synced rate in whole notes (one whole note is four beats), with
        exactly the digits the rate table has always used. */
    static constexpr std::array<double, numSyncRates> syncRateLengths{
        32.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.375, 0.333333, 0.3125, 0.25, 0.1875, 0.166666667, 0.125, 0.0833333, 0.0625, 0.041666667, 0.03125};

    /** The name of synced rate i: whole bars of 4/4 from "32bars" to "1bar", then note lengths from
        "1/2" to "1/32"; i must be within 0..17. Thread-safe. */
    static std::string rateToString (int i);
};
