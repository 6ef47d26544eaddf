#pragma once

#include "AudioStuff/Common/ProcessBlock/BlockParameter.h"

/** The controls of a ThreeBandsEqualizer call. */
struct ThreeBandsEqualizerParameters
{
    /** Crossover between the low and the mid band, in Hz. */
    BlockParameter lowFrequency;

    /** Crossover between the mid and the high band, in Hz. */
    BlockParameter highFrequency;

    /** Gain of the low band in dB. */
    BlockParameter lowGain;

    /** Gain of the mid band in dB. */
    BlockParameter midGain;

    /** Gain of the high band in dB. */
    BlockParameter highGain;
};
