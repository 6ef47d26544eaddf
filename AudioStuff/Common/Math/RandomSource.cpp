#include "AudioStuff/Common/Math/RandomSource.h"

#include <ctime>

RandomSource::RandomSource() noexcept
{
    // initstate_r reads the buffer list's type from `data`, which must start zeroed.
    initstate_r (1, state, stateBytes, &data);
}

void RandomSource::seed (unsigned int seed) noexcept
{
    srandom_r (seed, &data);
}

void RandomSource::seedFromClock() noexcept
{
    seed (static_cast<unsigned int> (std::time (nullptr)));
}

std::int32_t RandomSource::next() noexcept
{
    std::int32_t result = 0;
    random_r (&data, &result);
    return result;
}
