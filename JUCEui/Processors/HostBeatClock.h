#pragma once

/** The quarter-note position of each block's start, as the host gives it, without the rounding some
    hosts apply to it. Ardour hands VST3 plug-ins positions rounded to its ticks (1/1920 of a
    quarter note), so tempo-synced LFOs that followed it block by block would move their edges back
    and forth by up to a quarter of a millisecond. A host position within `toleranceBeats` of where
    the previous block's position and length put this block is taken to be that continuation; any
    other (a jump, a loop, a change of tempo, a stop) is taken as the host gives it. Audio thread. */
class HostBeatClock
{
public:
    /** Largest difference between the host's position and the continuation that counts as the
        host's rounding: a difference this small, 1 ms at 60 bpm, is not a move of the transport. */
    static constexpr double toleranceBeats = 1.0 / 1000.0;

    /** Differences up to this are arithmetic rounding: the host's position is then taken as it is,
        so a host that counts exactly gets its own positions back. */
    static constexpr double roundingBeats = 1.0e-9;

    /** The position to use for a block that starts at `hostBeat` in the host's words, is
        `frames` long, and plays at `beatsPerFrame`; `isPlaying` is whether the transport moves. */
    double blockStart (double hostBeat, double beatsPerFrame, long long frames, bool isPlaying) noexcept;

    /** Forgets the previous block, so the next position is taken as the host gives it. */
    void reset() noexcept { hasContinuation = false; }

private:
    bool hasContinuation = false;
    double continuation = 0.0;
    double continuationBeatsPerFrame = 0.0;
};
