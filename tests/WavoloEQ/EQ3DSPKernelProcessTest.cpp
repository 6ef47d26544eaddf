#include "AudioStuff/Common/ProcessBlock/Filters/ThreeBandsEqualizer.h"
#include "EQ3KernelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EQ3Parameter;

TEST (EQ3KernelProcess, DefaultsGiveTheSumOfTheThreeBands)
{
    EQ3KernelFixture host;
    host.feedSine (440.0f);
    std::reverse (host.input[1].begin(), host.input[1].end());
    host.run (4096, 512);

    ThreeBandsEqualizer reference;
    reference.init (2, 44100.0);
    reference.setControlInterval (64);
    for (std::size_t c = 0; c < 2; ++c)
    {
        auto expected = host.input[c];
        for (unsigned long start = 0; start < 4096; start += 512)
            reference.process (expected.data() + start, 512, c, {BlockParameter::fromConstant (250.0f), BlockParameter::fromConstant (2500.0f), {}, {}, {}});

        for (std::size_t i = 0; i < 4096; ++i)
        {
            ASSERT_NEAR (host.output[0][c][i], expected[i], 1.0e-3f) << "channel " << c << " frame " << i;
            ASSERT_EQ (host.output[1][c][i], 0.0f);
            ASSERT_EQ (host.output[2][c][i], 0.0f);
        }
    }
}
