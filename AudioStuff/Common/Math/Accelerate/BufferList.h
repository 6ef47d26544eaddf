#pragma once

#include <cstddef>

/** The channel pointers of one audio bus for the current block. The pointers are borrowed from
    the host buffer; both are null until the processor sets them. */
struct BufferList
{
    /** The most channels a bus carries (mono or stereo). */
    static constexpr std::size_t maxChannels = 2;

    /** Channel i's samples, or null when the bus has no such channel. */
    float* channels[maxChannels] = {nullptr, nullptr};

    /** Channel i's pointer; i must be below maxChannels. */
    float*& operator[] (std::size_t i) noexcept { return channels[i]; }

    /** Channel i's pointer, read-only; i must be below maxChannels. */
    float* operator[] (std::size_t i) const noexcept { return channels[i]; }
};
