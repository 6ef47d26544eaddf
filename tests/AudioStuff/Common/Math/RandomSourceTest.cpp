#include "AudioStuff/Common/Math/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Seeded renders must stay what they were when the draws came from rand(): the same seed gives the
// C library's sequence, number for number, and reseeding restarts it.
// The C library's shared generator is the reference this test compares with.
// NOLINTBEGIN(cert-msc30-c, cert-msc50-cpp, cert-msc32-c, cert-msc51-cpp, concurrency-mt-unsafe)
TEST (RandomSource, DrawsTheCLibrarySequenceForTheSameSeed)
{
    RandomSource unseeded;
    std::srand (1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (unseeded.next(), std::rand()) << "unseeded, draw " << i;

    for (const unsigned int seed : {0u, 7u, 12345u, 4294967295u})
    {
        RandomSource source;
        (void)source.next();
        source.seed (seed);
        std::srand (seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (source.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}
// NOLINTEND(cert-msc30-c, cert-msc50-cpp, cert-msc32-c, cert-msc51-cpp, concurrency-mt-unsafe)
