#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Processors/AppProperties.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** How many presets an instance started now shows starred. */
long starsOfANewInstance()
{
    WavoloEQProcessor processor;
    const auto& presets = processor.getPresetManager()->getPresets();
    return std::count_if (presets.begin(), presets.end(), [] (const auto& preset)
                          { return preset->favourite; });
}
} // namespace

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

        EXPECT_EQ (starsOfANewInstance(), 39) << "round " << round;
    }
}

// A lock side file that an older version, run as root, left behind (root's, mode 0644) stops no
// star of another user. Root ignores file modes, so the starrer runs as the user "nobody".
TEST (AppPropertiesTest, ALockFileLeftByRootStopsNoStarOfAnotherUser)
{
    if (::geteuid() != 0 || ! juce::File ("/usr/bin/setpriv").existsAsFile())
        GTEST_SKIP() << "needs root and setpriv to star as another user";

    TestDataRoot::clear();
    const auto root = TestDataRoot::get();
    const auto settings = AppProperties().getFile();
    juce::ChildProcess chown;
    ASSERT_TRUE (chown.start (juce::StringArray{"chown", "-R", "65534:65534", root.getFullPathName()}));
    ASSERT_TRUE (chown.waitForProcessToFinish (10000));
    ASSERT_EQ (chown.getExitCode(), 0u);

    const auto lockFile = settings.getSiblingFile (settings.getFileName() + ".lock");
    ASSERT_TRUE (lockFile.create());
    ASSERT_EQ (::chmod (lockFile.getFullPathName().toRawUTF8(), 0644), 0);
    const auto go = root.getChildFile ("go");
    go.create();

    juce::ChildProcess starrer;
    ASSERT_TRUE (starrer.start (juce::StringArray{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", WAVOLO_FAVOURITE_STARRER_PATH, "0", root.getChildFile ("ready").getFullPathName(), go.getFullPathName()},
                                juce::ChildProcess::wantStdErr));
    const auto errors = starrer.readAllProcessOutput();
    ASSERT_TRUE (starrer.waitForProcessToFinish (60000));
    EXPECT_EQ (starrer.getExitCode(), 0u) << errors;

    EXPECT_EQ (starsOfANewInstance(), 20);
}

// A star that would take the favourites past the settings file's 1 MB limit is refused at once,
// with that reason (not a full disk), and taken back.
TEST (AppPropertiesTest, AStarPastTheSizeLimitIsRefusedAtOnceWithTheReason)
{
    TestDataRoot::clear();
    // The file's other bytes: the count of values, the product key and name, the favourites key
    // and the end of each text.
    constexpr int otherBytes = 47;
    const auto textBytes = static_cast<int> (InputLimits::settingsFileBytes) - otherBytes - 3;
    juce::String text ("#favourites 2\n");
    // Long names rather than many lines: the size is what matters here.
    for (int i = 0; text.length() + 20030 <= textBytes; ++i)
        text << "USER/" << juce::String (i).paddedLeft ('0', 8) << juce::String::repeatedString ("x", 10000) << "\n";
    text << "USER/" << juce::String::repeatedString ("x", textBytes - text.length() - 6) << "\n";
    ASSERT_EQ (AppProperties().saveFavoritePresets (text), "");

    WavoloEQProcessor processor;
    auto* manager = processor.getPresetManager();
    const auto radio = std::find_if (manager->getPresets().begin(), manager->getPresets().end(), [] (const auto& preset)
                                     { return preset->name == "RADIO"; });
    ASSERT_NE (radio, manager->getPresets().end());
    (*radio)->setIsFavorite (true);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto problem = manager->storeFavourite (radio->get());
    const auto tookMs = juce::Time::getMillisecondCounterHiRes() - started;

    EXPECT_TRUE (problem.contains ("would grow past its limit of 1.0 MB")) << problem;
    EXPECT_FALSE ((*radio)->favourite);
    EXPECT_EQ (AppProperties (AppProperties::Access::readOnly).retrieveFavoritePresets(), text);
    EXPECT_LT (tookMs, 500.0) << "the editor waits";
}
