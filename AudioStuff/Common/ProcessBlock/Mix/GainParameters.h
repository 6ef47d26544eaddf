#pragma once

#include "AudioStuff/Common/ProcessBlock/BlockParameter.h"

/** The control of a Gain call. */
struct GainParameters
{
    /** Gain in decibels. */
    BlockParameter gain;
};
