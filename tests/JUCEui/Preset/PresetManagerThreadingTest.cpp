/*
 * Stresses PresetManager's background category reader. SetUp writes 120 user presets whose
 * categories are c0, c1 or c2 by index mod 3. One test saves, deletes, sorts and filters on this
 * thread while a second thread keeps calling sortPresets and parameterHasChanged; then each user
 * preset must hold its own categories. The other test destroys the manager while the reader is
 * still running.
 */
#include "JUCEui/Preset/PresetManager.h"

#include "helpers/FakePresetManagerDelegate.h"
#include "helpers/MessageLoop.h"
#include "helpers/TestDataRoot.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

/** The category reader against list changes on the message thread and flag traffic on an audio
    thread. Meant to run under ThreadSanitizer or AddressSanitizer (scripts/test.sh does). */
class PresetManagerThreadingTest : public ::testing::Test
{
protected:
    // Enough files that the reader is still busy over many rounds; the test requires more than 10.
    static constexpr int presetCount = 120;

    void SetUp() override
    {
        TestDataRoot::clear();
        const auto folder = TestDataRoot::get().getChildFile ("Documents/KELMOR/Test Effect/Presets");
        folder.createDirectory();

        // Preset i gets category "c" plus i mod 3, so "Preset 7" gets c1; the final check works
        // this out again from the name's trailing number.
        for (int i = 0; i < presetCount; ++i)
            folder.getChildFile ("Preset " + juce::String (i) + ".eq3prs")
                .replaceWithText ("<plist version=\"1.0\"><dict><key>Categories</key><array><string>c" + juce::String (i % 3) + "</string></array></dict></plist>");
    }

    std::unique_ptr<PresetManager> makeManager()
    {
        auto manager = std::make_unique<PresetManager> ("eq3prs", "Default", std::make_unique<PresetParser>());
        delegate.manager = manager.get();
        manager->init (&delegate, nullptr, delegate.makeDefaultState());
        return manager;
    }

    TestEffectKernel kernel;
    FakePresetManagerDelegate delegate{*kernel.getParameters()};
};

TEST_F (PresetManagerThreadingTest, RescansDeletesAndSortsWhileTheCategoryReaderRuns)
{
    auto manager = makeManager();
    ASSERT_TRUE (manager->isReadingCategories());

    std::atomic<bool> stopAudio{false};
    // Stands in for the audio thread and runs until stopAudio is set.
    std::thread audio ([&]
                       {
                           while (! stopAudio)
                           {
                               manager->sortPresets();
                               manager->parameterHasChanged();
                               std::this_thread::yield();
                           } });

    int round = 0;

    // The limit of 400 rounds ends the loop even if the reader never finishes.
    while (manager->isReadingCategories() && round < 400)
    {
        ASSERT_TRUE (manager->savePresetAs ("Extra " + juce::String (round), {"extra"}));

        for (const auto& preset : manager->getPresets())
        {
            // Names are in capitals, hence "PRESET"; the loop breaks after one deletion because
            // deleting changes the list it walks.
            if (preset->isUser() && preset->name.startsWith ("PRESET"))
            {
                ASSERT_TRUE (manager->deletePreset (preset.get()));
                break;
            }
        }

        manager->needsSort = true;
        manager->sortPresets();
        manager->filterPresets();
        // Pumps the message loop for about 2 ms, so reader results posted to the message thread
        // are applied between list changes.
        MessageLoop::runUntil ([]
                               { return false; },
                               2);
        ++round;
    }

    stopAudio = true;
    audio.join();
    EXPECT_GT (round, 10);

    // Results still on their way are applied (or dropped) on the message thread.
    MessageLoop::runUntil ([]
                           { return false; },
                           50);

    for (const auto& preset : manager->getPresets())
    {
        if (! preset->isUser())
            continue;

        // Saved presets expect "extra" and the originals "c" plus the trailing number mod 3; for
        // example, "PRESET 119" expects c2.
        const auto expected = preset->name.startsWith ("EXTRA") ? juce::String ("extra")
                                                                : "c" + juce::String (preset->name.getTrailingIntValue() % 3);
        EXPECT_EQ (preset->categories, std::vector<juce::String>{expected}) << preset->name;
    }
}

TEST_F (PresetManagerThreadingTest, DestroyingTheManagerWhileTheReaderRunsDropsItsResults)
{
    auto manager = makeManager();
    // Runs the loop for 20 ms first, and the assertion below requires the reader to still be busy
    // when the manager is destroyed.
    MessageLoop::runUntil ([]
                           { return false; },
                           20);
    ASSERT_TRUE (manager->isReadingCategories());

    manager.reset();

    // Results posted before the reader stopped arrive after the manager is gone and are ignored.
    MessageLoop::runUntil ([]
                           { return false; },
                           50);
    // The test passes if nothing crashes; the sanitizers report any result applied to freed
    // memory.
    SUCCEED();
}
