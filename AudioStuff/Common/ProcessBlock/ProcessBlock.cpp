/*
 * Records the channel count and sample rate, which derived blocks read when processing.
 */
#include "AudioStuff/Common/ProcessBlock/ProcessBlock.h"

void ProcessBlock::init (int numChannels, double newSampleRate)
{
    channels = numChannels;
    sampleRate = newSampleRate;
}
