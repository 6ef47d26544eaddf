#pragma once

#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"

/** The targets the second LFO can modulate, in the order of its destination parameter:
    "None", "HighFreq", "LowFreq", "HighGain", "MidGain", "LowGain", read as "None", "High Freq",
    "Low Freq", "High Gain", "Mid Gain", "Low Gain". */
class LFODestinations : public ModulationDestinationGroup
{
public:
    /** Adds the six destinations. */
    LFODestinations();
};

/** The shared group without buffers, from which the second LFO's destination template is made. */
extern LFODestinations lfoDestinations;
