#include "AudioStuff/Common/Parameters/FirstLFODestinations.h"

FirstLFODestinations firstLfoDestinations;

FirstLFODestinations::FirstLFODestinations()
{
    // +-40 semitones of the second LFO's rate and +-50 points of its amount at full amount.
    addLog ("Lfo2FreeRate", 0.4f, 0.0f, 1.0f, "LFO B Rate");
    add ("Lfo2Amount", 0.5f, false, false, 0.0f, 1.0f, "LFO B Amount");
}
