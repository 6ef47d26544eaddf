/*
 * Runs two copies of a separate preset saver at once. Both save a preset named Shared, each with
 * its own gain, and the test checks that the single preset file holds exactly one saver's sound.
 * Each copy creates its ready file and then waits for the go file, so creating go only after both
 * ready files exist starts the two saves together.
 */
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

// Two instances in two processes save one new preset name at the same moment: exactly one saves,
// the other is asked whether to replace it (nothing written), and the file holds the winner's
// sound whole, in every round.
TEST (PresetManagerInstancesTest, OfTwoProcessesSavingOneNameAtOnceOneSavesAndTheOtherIsAsked)
{
    constexpr int rounds = 4;
    const juce::String gains[] = {"-11", "-22"};

    for (int round = 0; round < rounds; ++round)
    {
        TestDataRoot::clear();
        const auto root = TestDataRoot::get();
        const auto go = root.getChildFile ("go");
        juce::ChildProcess savers[2];

        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE (savers[i].start (juce::StringArray{WAVOLO_PRESET_SAVER_PATH, "Shared", gains[i], root.getChildFile ("ready" + juce::String (i)).getFullPathName(), go.getFullPathName()},
                                          juce::ChildProcess::wantStdErr));

        for (int waited = 0; ! (root.getChildFile ("ready0").exists() && root.getChildFile ("ready1").exists()); ++waited)
        {
            // Counts 1 ms sleeps, so a saver that never writes its ready file fails the test after
            // about 30 seconds.
            ASSERT_LT (waited, 30000) << "the savers did not start";
            juce::Thread::sleep (1);
        }

        go.create();

        juce::uint32 exitCodes[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            const auto errors = savers[i].readAllProcessOutput();
            ASSERT_TRUE (savers[i].waitForProcessToFinish (60000));
            exitCodes[i] = savers[i].getExitCode();
            EXPECT_TRUE (exitCodes[i] == 0 || exitCodes[i] == 10) << errors;
        }

        // Each code is 0 or 10, so a sum of 10 means one 0 and one 10.
        ASSERT_EQ (exitCodes[0] + exitCodes[1], 10u) << "round " << round << ": one saves, the other is asked";
        const auto winner = exitCodes[0] == 0 ? 0 : 1;
        const auto presets = root.getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ/Presets");
        EXPECT_TRUE (presets.getChildFile ("Shared.eq3prs").loadFileAsString().contains ("<real>" + gains[winner] + "</real>")) << "round " << round;
        // Exactly one file remains: the loser wrote nothing and no temporary file is left.
        EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file left";
    }
}
