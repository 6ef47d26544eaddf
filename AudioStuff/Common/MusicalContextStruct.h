#pragma once

#include "AudioStuff/Common/Math/Units.h"

#include <cstdint>

/** The host's tempo, metre and song position, written by the processor before each block and
    passed by value to the tempo-synced signal blocks. */
struct MusicalContextStruct
{
    /** Tempo in beats (quarter notes) per minute. */
    double tempo = Units::defaultTempo;

    /** Upper number of the time signature. */
    double timeSignatureNumerator = Units::defaultBeatsPerBar;

    /** Lower number of the time signature. */
    int64_t timeSignatureDenominator = 4;

    /** Host position of the block's first frame, in quarter notes since the song start. */
    double beatPosition = 0.0;
};
