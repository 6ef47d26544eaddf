/*
 * Allocates with malloc, sets every sample to the initial value and frees on destruction; only
 * float and double buffers are instantiated.
 */
#include "AudioStuff/Common/Math/Accelerate/Buffer.h"

#include <cstdlib>
#include <new>

template <typename SampleType>
Buffer<SampleType>::Buffer (std::size_t capacityToUse, SampleType initialValue)
    : data (static_cast<SampleType*> (std::malloc (capacityToUse * sizeof (SampleType))))
    , capacity (capacityToUse)
{
    // A zero capacity may yield null without error.
    if (data == nullptr && capacityToUse > 0)
        throw std::bad_alloc();

    for (std::size_t i = 0; i < capacity; ++i)
        data[i] = initialValue;
}

template <typename SampleType>
Buffer<SampleType>::~Buffer()
{
    std::free (data);
}

template class Buffer<float>;
template class Buffer<double>;
