/*
 * Remembers where the previous block ended, so a block start the host reports only slightly off
 * from that point is taken as that point.
 */
#include "JUCEui/Processors/HostBeatClock.h"

#include <cmath>

double HostBeatClock::blockStart (double hostBeat, double beatsPerFrame, long long frames, bool isPlaying) noexcept
{
    const auto difference = std::abs (hostBeat - continuation);
    // Continuation 4.0, host 4.0005 is replaced (0.0005 ≤ 0.001); host 4.002 or exactly 4.0 is
    // kept.
    const auto isRounded = hasContinuation && beatsPerFrame == continuationBeatsPerFrame && difference > roundingBeats && difference <= toleranceBeats;
    const auto start = isRounded ? continuation : hostBeat;

    hasContinuation = isPlaying;
    continuation = start + beatsPerFrame * static_cast<double> (frames);
    continuationBeatsPerFrame = beatsPerFrame;
    return start;
}
