#pragma once

#include "JUCEui/Processors/StateBlob.h"

#include <cstddef>
#include <optional>

/** The trailer that JUCE's VST3 wrapper appends to the processor's state blob:

        <processor's state> <int64 0> <private data, n bytes> <int64 n> "JUCEPrivateData"

    where the private data is a small value tree holding the wrapper's bypass switch. When the
    wrapper reads a state back it takes n as it finds it: a damaged n makes it read outside the
    state, and its value tree reader loops over counts read from the data, which can stall a host
    for minutes. So a state from a host is checked here before the wrapper sees it. Any thread. */
class Vst3StateTrailer
{
public:
    /** The trailer's fixed part: the two 8-byte lengths and the 15-byte mark. */
    static constexpr std::size_t trailerFramingBytes = 8 + 8 + 15;

    /** Most private data taken; the wrapper writes about 40 bytes. */
    static constexpr std::size_t largestPrivateDataBytes = 64;

    /** Largest state taken from a host: the largest state blob the processor accepts, with a trailer. */
    static constexpr std::size_t largestStateBytes = static_cast<std::size_t> (StateBlob::largestBytes) + trailerFramingBytes + largestPrivateDataBytes;

    /** How many leading bytes of a state from a host the wrapper may be given:
        - all of them when the state has no trailer (the processor checks its own part) or the
          trailer is one the wrapper writes;
        - only the processor's part when n fits in the state but the private data is not one the
          wrapper writes (the bypass switch then stays as it is);
        - nothing when the state is larger than largestStateBytes or n points outside it. */
    static std::optional<std::size_t> soundPrefix (const void* data, std::size_t size);
};
