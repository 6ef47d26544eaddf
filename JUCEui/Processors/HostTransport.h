#pragma once

#include "AudioStuff/Common/DSPKernel.h"
#include "JUCEui/Processors/HostBeatClock.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Copies the host's tempo, metre, position and transport from JUCE's play head into a kernel's
    musical context and transport state, block by block. Fields the host leaves out keep their
    values; a tempo that is not a positive finite number and a metre with a part below 1 are
    ignored (they would make the synced LFO positions infinite); a position without quarter notes is
    derived from the time in samples and the tempo, and a position is read without the host's
    rounding (HostBeatClock). Allocates and locks nothing. Audio thread. */
class HostTransport
{
public:
    /** Writes into `kernel`'s musicalContext and transportState, which must outlive this. */
    explicit HostTransport (DSPKernel& kernel);

    /** Copies what `playHead` (may be null) reports for a block of `frames` frames into the kernel;
        nothing changes without a play head or when it reports no position. */
    void read (juce::AudioPlayHead* playHead, int frames);

    /** Forgets the previous block, so the next position is taken as the host gives it: the kernel's
        sample rate may have changed. */
    void reset() noexcept { beatClock.reset(); }

private:
    void copy (const juce::AudioPlayHead::PositionInfo& position, int frames);

    DSPKernel& kernel;
    HostBeatClock beatClock;
};
