#pragma once

#include "AudioStuff/Common/Parameters/LFODestinations.h"

/** The targets of the first LFO: those of LFODestinations plus "Lfo2FreeRate" (added in the note
    domain, read "LFO B Rate") and "Lfo2Amount" (read "LFO B Amount"). */
class FirstLFODestinations : public LFODestinations
{
public:
    /** Adds the eight destinations. */
    FirstLFODestinations();
};

/** The shared group without buffers, from which the first LFO's destination template is made. */
extern FirstLFODestinations firstLfoDestinations;
