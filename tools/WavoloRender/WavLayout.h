#pragma once

#include <juce_core/juce_core.h>

/** The chunk layout of a WAV (or RF64) input, checked before JUCE's reader sees it. That reader
    takes a data chunk that claims more than the file holds and reads silence past the file's end,
    reads the samples of a data chunk that comes before its format chunk with no format, reads a
    chunk of any size into memory, and calls a sample format it cannot read "not a WAV file". */
class WavLayout
{
public:
    /** Largest chunk other than the samples: JUCE's reader keeps such chunks in memory. */
    static constexpr juce::int64 maximumOtherChunkBytes = juce::int64{16} << 20;

    /** Throws RenderError, naming the problem, unless the file is a RIFF or RF64 WAVE file whose
        chunks each fit in the file, with one "fmt " chunk of 8- to 32-bit integer or 32-bit float
        samples before one "data" chunk of whole frames. */
    static void check (const juce::File& file);
};
