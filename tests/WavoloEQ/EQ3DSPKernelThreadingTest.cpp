#include "EQ3KernelFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace EQ3Parameter;

namespace
{
/** The main output of a kernel whose LFO A, a fast free sample-and-hold on the low gain, draws
    from `seed`: every held step shows in the output. */
std::vector<float> sampleAndHoldOutput (unsigned int seed)
{
    EQ3KernelFixture host;
    host.feedSine (100.0f);
    host.kernel.setParameter (LfoASyncMode, valueOf (SyncMode::free));
    host.kernel.setParameter (LfoAType, valueOf (Lfo::Shape::SampleAndHold));
    host.kernel.setParameter (LfoAFreeRate, 200.0f);
    host.kernel.setParameter (LfoAAmount, 100.0f);
    host.kernel.setParameter (LfoADestination, valueOf (Destination::lowGain));
    host.kernel.setRandomSeed (seed);

    std::vector<float> output;
    for (int round = 0; round < 40; ++round)
    {
        host.run (EQ3KernelFixture::maxFrames, 256);
        output.insert (output.end(), host.output[0][0].begin(), host.output[0][0].end());
    }
    return output;
}
} // namespace

// Each kernel draws from a generator of its own: run side by side, two instances get exactly the
// values each gets alone, and neither takes a lock to draw them.
TEST (EQ3KernelThreading, KernelsDrawingInParallelGetWhatEachGetsAlone)
{
    const auto aloneFirst = sampleAndHoldOutput (1);
    const auto aloneSecond = sampleAndHoldOutput (2);
    ASSERT_NE (aloneFirst, aloneSecond) << "the seeds must make a difference";

    std::vector<float> first, second;
    std::thread other ([&second]
                       { second = sampleAndHoldOutput (2); });
    first = sampleAndHoldOutput (1);
    other.join();

    EXPECT_EQ (first, aloneFirst);
    EXPECT_EQ (second, aloneSecond);
}
