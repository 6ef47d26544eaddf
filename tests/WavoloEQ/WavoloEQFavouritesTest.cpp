#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

// Two instances in two processes star presets in one settings file at the same moment, each a
// read-modify-write of the whole file: every star of both must be there at the end, in every round.
TEST (AppPropertiesTest, InstancesInTwoProcessesStarringAtOnceKeepEveryStar)
{
    constexpr int rounds = 5;

    for (int round = 0; round < rounds; ++round)
    {
        TestDataRoot::clear();
        const auto root = TestDataRoot::get();
        const auto go = root.getChildFile ("go");
        juce::ChildProcess starrers[2];

        for (int parity = 0; parity < 2; ++parity)
            ASSERT_TRUE (starrers[parity].start (juce::StringArray{WAVOLO_FAVOURITE_STARRER_PATH, juce::String (parity), root.getChildFile ("ready" + juce::String (parity)).getFullPathName(), go.getFullPathName()},
                                                 juce::ChildProcess::wantStdErr));

        for (int waited = 0; ! (root.getChildFile ("ready0").exists() && root.getChildFile ("ready1").exists()); ++waited)
        {
            ASSERT_LT (waited, 30000) << "the starrers did not start";
            juce::Thread::sleep (1);
        }

        go.create();

        for (auto& starrer : starrers)
        {
            const auto errors = starrer.readAllProcessOutput();
            ASSERT_TRUE (starrer.waitForProcessToFinish (60000));
            EXPECT_EQ (starrer.getExitCode(), 0u) << errors;
        }

        WavoloEQProcessor processor;
        const auto& presets = processor.getPresetManager()->getPresets();
        EXPECT_EQ (std::count_if (presets.begin(), presets.end(), [] (const auto& preset)
                                  { return preset->favourite; }),
                   39)
            << "round " << round;
    }
}
