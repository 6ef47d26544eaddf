/*
 * Pits two writer threads against the test thread running blocks on one TestKernel. The threads
 * share only the kernel and two atomics: running stops the writers, rounds counts their loops. The
 * block loop runs at least 2000 blocks and continues until the writers have finished 200 rounds
 * between them. After both join, one last value is set from a fresh thread and enough blocks run
 * for its ramp to finish.
 */
#include "TestKernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// Two threads change parameters while the test thread processes blocks, as a host's automation
// and message threads do. Run under ThreadSanitizer (scripts/test.sh) this proves the hand-over
// free of data races; in every build it checks that no ramp leaves its range and that the last
// values set arrive.
TEST (KernelThreading, ParametersChangeWhileBlocksAreProcessed)
{
    TestKernel kernel;
    kernel.init (2, 48000.0);

    std::atomic<bool> running{true};
    std::atomic<int> rounds{0};

    std::thread automation ([&]
                            {
        for (int i = 0; running.load(); ++i)
        {
            // Values run from -60 to 23, inside the -60..24 range the block loop asserts.
            kernel.setParameter (TestKernel::gain, static_cast<float> (i % 84) - 60.0f);
            kernel.setParameter (TestKernel::choice, static_cast<float> (i % 3));
            kernel.setParameter (TestKernel::table, static_cast<float> (i % 3));
            kernel.setParameter (TestKernel::semitones, static_cast<float> (i % 25) - 12.0f);
            (void) kernel.getParameter (TestKernel::crossover);
            rounds.fetch_add (1);
        } });

    std::thread editor ([&]
                        {
        for (int i = 0; running.load(); ++i)
        {
            kernel.setParameter (TestKernel::crossover, 50.0f + static_cast<float> (i % 100) * 100.0f);
            kernel.setParameter (TestKernel::gain, -30.0f);
            kernel.setParameter (TestKernel::syncRate, static_cast<float> (i % 3));
            kernel.setParameter (TestKernel::mute, static_cast<float> (i % 2));
            (void) kernel.getParameter (TestKernel::gain);
            (void) kernel.getParameter (TestKernel::table);
            if (i % 64 == 0)
                kernel.requestClear();
            rounds.fetch_add (1);
        } });

    for (int block = 0; block < 2000 || rounds.load() < 200; ++block)
    {
        // Sizes cycle from 64 to 364 frames in steps of 50, so ramps end at varied points within a
        // block.
        const auto* gain = kernel.runBlock (64 + static_cast<unsigned long> (block % 7) * 50, TestKernel::gain);
        kernel.process (64, 0, 1);
        ASSERT_TRUE (gain[0] >= -60.0f && gain[0] <= 24.0f) << "block " << block << ": " << gain[0];
        const auto* table = kernel.buffers[TestKernel::table];
        // The table stores only 0.25, 0.5 or 1.0, so any value outside 0.25..1 means a wrong value
        // reached the block.
        ASSERT_TRUE (table[0] >= 0.25f && table[0] <= 1.0f) << "block " << block << ": " << table[0];
    }

    running.store (false);
    automation.join();
    editor.join();

    std::thread last ([&]
                      { kernel.setParameter (TestKernel::gain, -6.0f); });
    last.join();

    const float* gain = nullptr;
    // 20 blocks of 256 are 5120 frames, far past the 959-frame ramp at 48 kHz, so the last frame
    // must hold -6 exactly.
    for (int block = 0; block < 20; ++block)
        gain = kernel.runBlock (256, TestKernel::gain);
    EXPECT_EQ (gain[255], -6.0f);
    EXPECT_EQ (kernel.getParameter (TestKernel::gain), -6.0f);
}
