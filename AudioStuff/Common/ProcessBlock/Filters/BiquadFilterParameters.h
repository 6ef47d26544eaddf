#pragma once

#include "AudioStuff/Common/ProcessBlock/BlockParameter.h"

/** The controls of a BiquadFilter call. */
struct BiquadFilterParameters
{
    /** Corner or centre frequency in Hz. */
    BlockParameter frequency;

    /** Q in decibels: the linear Q is 10^(q / 20), so -3.01 dB gives the Butterworth 0.7071.
        The shelves take their boost or cut in dB from this argument instead. */
    BlockParameter q;

    /** Boost (positive) or cut (negative) of the peak type, in dB. */
    BlockParameter gain;
};
