#include "AudioStuff/Common/Parameters/LFODestinations.h"

LFODestinations lfoDestinations;

LFODestinations::LFODestinations()
{
    // Crossovers move in the note domain (0.3: +-30 semitones at full amount), gains in dB (+-20 dB).
    add ("None", 0.0f, false, false, 0.0f, 1.0f);
    add ("HighFreq", 0.3f, false, false, 0.0f, 1.0f, "High Freq");
    add ("LowFreq", 0.3f, false, false, 0.0f, 1.0f, "Low Freq");
    add ("HighGain", 0.2f, false, false, 0.0f, 1.0f, "High Gain");
    add ("MidGain", 0.2f, false, false, 0.0f, 1.0f, "Mid Gain");
    add ("LowGain", 0.2f, false, false, 0.0f, 1.0f, "Low Gain");
}
