#include "WavoloEQ/BuiltPluginLoader.h"
#include "helpers/MessageLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// A host may unload a plug-in's library once its last instance is gone: any thread the plug-in
// left running (its message thread, timer thread or program worker) would then run in unmapped code.
namespace
{
constexpr double unloadSampleRate = 48000.0;
constexpr int unloadBlockSize = 512;

/** The names of the process's threads, sorted. */
std::multiset<std::string> threadNames()
{
    std::multiset<std::string> names;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");
        std::string name;
        std::getline (comm, name);
        names.insert (name);
    }

    return names;
}

std::string listed (const std::multiset<std::string>& names)
{
    std::string list;

    for (const auto& name : names)
        list += "\n  " + name;

    return list;
}

/** Starts the host's own timer thread, which JUCE's VST3 hosting starts with the first instance
    and keeps for the life of the process: the thread of a host, not of the plug-in. */
void startHostTimerThread()
{
    struct Idle final : juce::Timer
    {
        void timerCallback() override {}
    } timer;

    timer.startTimer (1000);
    timer.stopTimer();
}

class PluginUnload : public ::testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (PluginUnload, LeavesNoThreadRunningOnceItsLastInstanceIsGone)
{
    BuiltPluginLoader loader;
    const auto description = loader.describe (GetParam());
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty());
    startHostTimerThread();
    MessageLoop::runFor (50);
    const auto before = threadNames();

    for (int round = 0; round < 3; ++round)
    {
        juce::String error;
        auto first = loader.instantiate (description, unloadSampleRate, unloadBlockSize, error);
        auto second = loader.instantiate (description, unloadSampleRate, unloadBlockSize, error);
        ASSERT_NE (first, nullptr) << error;
        ASSERT_NE (second, nullptr) << error;

        juce::AudioBuffer<float> buffer (std::max (first->getTotalNumInputChannels(), first->getTotalNumOutputChannels()), unloadBlockSize);
        juce::MidiBuffer midi;
        first->prepareToPlay (unloadSampleRate, unloadBlockSize);
        first->processBlock (buffer, midi);
        first->releaseResources();
        MessageLoop::runFor (50);
        EXPECT_GT (threadNames().size(), before.size()) << "the plug-in runs no thread of its own: the check below proves nothing";

        first.reset();
        second.reset();
        MessageLoop::runFor (50);
        const auto after = threadNames();
        EXPECT_EQ (after, before) << "round " << round << ", threads before:" << listed (before) << "\nafter:" << listed (after);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginUnload, ::testing::Values ("VST3", "LV2"));
