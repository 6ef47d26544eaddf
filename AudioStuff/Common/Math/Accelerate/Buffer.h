#pragma once

#include "AudioStuff/Common/BlockLimits.h"

#include <cstddef>

/** An owning, fixed-size array of samples obtained with malloc and released with free.
    It is allocated and filled once by its owner (off the audio thread) and never resized, so the
    audio thread may read and write it freely. Not copyable. */
template <typename SampleType>
class Buffer
{
public:
    /** Allocates `capacity` samples and sets each to `initialValue`.
        Throws std::bad_alloc when the memory cannot be obtained. Not for the audio thread. */
    explicit Buffer (std::size_t capacity = maxBlockFrames, SampleType initialValue = SampleType{});

    /** Frees the samples. */
    ~Buffer();

    Buffer (const Buffer&) = delete;
    Buffer& operator= (const Buffer&) = delete;

    /** The first sample; the array holds getCapacity() samples. */
    [[nodiscard]] SampleType* getData() noexcept { return data; }

    /** The first sample, read-only. */
    [[nodiscard]] const SampleType* getData() const noexcept { return data; }

    /** The number of samples the buffer holds. */
    [[nodiscard]] std::size_t getCapacity() const noexcept { return capacity; }

    /** Sample i; i must be below getCapacity(). */
    SampleType& operator[] (std::size_t i) noexcept { return data[i]; }

    /** Sample i, read-only; i must be below getCapacity(). */
    const SampleType& operator[] (std::size_t i) const noexcept { return data[i]; }

private:
    SampleType* data = nullptr;
    std::size_t capacity = 0;
};
