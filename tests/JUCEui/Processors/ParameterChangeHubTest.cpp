/*
 * Checks ParameterChangeHub while a host thread writes. The hub is built on the processor's tree
 * state and parameter list with a receiver callback. It maps list indices to host parameters and
 * lets readers poll each parameter's changes through a count they hold. A host thread writes Mix
 * 201 times while this thread polls. Afterwards every write must have reached the receiver with
 * the Mix index, and each reader must take the final value exactly once.
 */
#include "JUCEui/Processors/ParameterChangeHub.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A host automating from a thread of its own: each change reaches the receiver at once, on that
// thread, with the parameter's list index; readers on this thread take the latest value by index,
// each once (ThreadSanitizer runs this).
TEST (ParameterChangeHubThreading, AChangeOnAnyThreadReachesTheReceiverAndEachReaderByIndex)
{
    TestEffectProcessor processor;
    std::atomic<int> received{0}, receivedElsewhere{0};
    std::atomic<float> lastReceived{0.0f};
    const ParameterChangeHub hub (processor.getValueTreeState(), *processor.getParameters(), [&] (int index, float value)
                                  {
                                      if (index != TestEffectKernel::Mix)
                                          ++receivedElsewhere;
                                      lastReceived = value;
                                      ++received; });
    EXPECT_EQ (hub.getHostParameter (TestEffectKernel::Mix)->paramID, "Mix");
    // Index -1, the display-only meter and index 5, past the list's end, have no host parameter.
    for (const int none : {-1, static_cast<int> (TestEffectKernel::Meter), 5})
        EXPECT_EQ (hub.getHostParameter (none), nullptr) << none;

    auto pollingReader = hub.getChangeCount (TestEffectKernel::Mix);
    // A copy of the starting count that is never polled until the end, so it must still see the
    // last value.
    auto idleReader = pollingReader;
    std::atomic<bool> done{false};
    constexpr int writes = 200;
    std::thread host ([&]
                      {
                          for (int i = 0; i < writes; ++i)
                              processor.setHostValue ("Mix", i % 2 == 0 ? 25.0f : 75.0f);
                          processor.setHostValue ("Mix", 90.0f);
                          done = true; });

    float value = 0.0f;
    while (! done)
        hub.takeChange (TestEffectKernel::Mix, pollingReader, value);
    host.join();

    // The 200 alternating writes plus the final one.
    EXPECT_EQ (received, writes + 1);
    EXPECT_EQ (receivedElsewhere, 0);
    EXPECT_FLOAT_EQ (lastReceived, 90.0f);
    EXPECT_FLOAT_EQ (processor.kernel.getParameter (TestEffectKernel::Mix), 90.0f) << "the processor's own hub forwards to the kernel";
    for (auto* seen : {&pollingReader, &idleReader})
    {
        hub.takeChange (TestEffectKernel::Mix, *seen, value);
        EXPECT_FLOAT_EQ (value, 90.0f);
        EXPECT_FALSE (hub.takeChange (TestEffectKernel::Mix, *seen, value)) << "taken once";
    }
}
