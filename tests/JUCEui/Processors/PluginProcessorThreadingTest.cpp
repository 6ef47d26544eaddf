#include "helpers/MessageLoop.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

// Plug-in formats on Linux may build and delete the processor on a host thread while a message
// thread of the plug-in's own runs its timers. Neither a half-built nor a half-deleted processor may
// meet the timer's or the program worker's work. Meant for ThreadSanitizer and AddressSanitizer (scripts/test.sh runs both).
namespace
{
/** A preset manager that is slow where the processor's construction and its program worker call
    it: attaching to the kernel (as loading a large library is) and loading a program. */
class SlowPresetManager : public PresetManager
{
public:
    void didLoadPreset (Preset* preset, juce::ValueTree state, const std::map<juce::String, juce::String>& extraItems) override
    {
        loadingProgram = true;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        PresetManager::didLoadPreset (preset, state, extraItems);
    }

    std::atomic<bool> loadingProgram{false};

private:
    void attachKernel (DSPKernel*) override { std::this_thread::sleep_for (std::chrono::milliseconds (30)); }
};

/** Runs `hostWork` on a thread of its own while this thread dispatches messages, as the message
    thread does. */
template <typename Work>
void runOnAHostThread (Work hostWork)
{
    std::atomic<bool> finished{false};
    std::thread host ([&]
                      {
                          hostWork();
                          finished = true; });
    MessageLoop::runUntil ([&]
                           { return finished.load(); },
                           60000);
    host.join();
}
} // namespace

TEST (PluginProcessorThreading, BuiltAndDeletedOnAHostThreadWhileTheMessageThreadRunsTimers)
{
    constexpr int rounds = 10;
    int built = 0;

    runOnAHostThread ([&]
                      {
                          for (int round = 0; round < rounds; ++round)
                          {
                              TestEffectProcessor processor (std::make_unique<SlowPresetManager>());
                              ++built;
                              // A few timer ticks of the living processor, then deletion amid them.
                              std::this_thread::sleep_for (std::chrono::milliseconds (40 + round));
                          } });

    EXPECT_EQ (built, rounds);
}

TEST (PluginProcessorThreading, DeletedOnAHostThreadWhileTheWorkerLoadsAProgramChosenOnTheAudioThread)
{
    bool loadWasUnderWay = false;

    runOnAHostThread ([&]
                      {
                          auto manager = std::make_unique<SlowPresetManager>();
                          auto& slowManager = *manager;
                          auto processor = std::make_unique<TestEffectProcessor> (std::move (manager));
                          processor->prepareToPlay (48000.0, 64);

                          // The audio thread hands the program to the processor's worker.
                          std::thread audio ([&processor]
                                             {
                                                 juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), 64);
                                                 juce::MidiBuffer midi;
                                                 processor->processBlock (buffer, midi);
                                                 processor->setCurrentProgram (0); });
                          audio.join();

                          for (int waited = 0; waited < 2000 && ! slowManager.loadingProgram; ++waited)
                              std::this_thread::sleep_for (std::chrono::milliseconds (1));

                          loadWasUnderWay = slowManager.loadingProgram;
                          processor.reset(); });

    EXPECT_TRUE (loadWasUnderWay);
}
