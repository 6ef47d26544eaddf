#pragma once

#include <cstdint>
#include <cstdlib>

/** A random generator of its own for one owner: the C library's additive generator (the one behind
    rand()) with a private state, so it draws exactly rand()'s sequence for the same seed, but takes
    no lock and shares nothing with other instances or with rand() itself. next() may run on the
    audio thread; seeding belongs to whoever owns the source, while nobody draws. */
class RandomSource
{
public:
    /** Seeded with 1, as rand() is before any srand(). */
    RandomSource() noexcept;

    // The state points into its own buffer.
    RandomSource (const RandomSource&) = delete;
    RandomSource& operator= (const RandomSource&) = delete;

    /** Restarts the sequence at `seed`, as srand (seed) does. */
    void seed (unsigned int seed) noexcept;

    /** Restarts the sequence from the current time in seconds. */
    void seedFromClock() noexcept;

    /** The next number in 0..2^31 - 1, as rand() gives it. */
    [[nodiscard]] std::int32_t next() noexcept;

private:
    /** The C library's own state size for rand(): 31 words plus the generator type. */
    static constexpr std::size_t stateBytes = 128;

    alignas (std::int32_t) char state[stateBytes] = {};
    random_data data{};
};
