#pragma once

/** The host's transport, written by the processor before each block and passed by value to the
    tempo-synced signal blocks. */
struct TransportStateStruct
{
    /** True while the host's transport runs. */
    bool isPlaying = false;

    /** Host position of the block's first frame, in samples. */
    double samplePosition = 0.0;

    /** Start of the host's loop, in quarter notes. */
    double loopStartBeat = 0.0;

    /** End of the host's loop, in quarter notes. */
    double loopEndBeat = 0.0;
};
