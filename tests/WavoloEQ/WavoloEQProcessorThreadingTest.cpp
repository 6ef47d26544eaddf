#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/ScopedAllocationCounter.h"
#include "helpers/ScopedBlockingCallCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Run under ThreadSanitizer by scripts/test.sh: the host's audio thread processes blocks while the
// message thread automates parameters, pushes editor writes, randomises, undoes and restores states.
TEST (WavoloEQProcessorThreading, BlocksAreProcessedWhileTheMessageThreadChangesEverything)
{
    WavoloEQProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running{true};
    std::atomic<bool> allFinite{true};
    std::atomic<int> blocks{0};

    std::thread audioThread ([&]
                             {
                                 juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
                                 juce::MidiBuffer midi;
                                 juce::Random random (5);

                                 while (running)
                                 {
                                     for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                                         for (int i = 0; i < buffer.getNumSamples(); ++i)
                                             buffer.setSample (channel, i, random.nextFloat() - 0.5f);

                                     processor.processBlock (buffer, midi);

                                     for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                                         if (! std::isfinite (buffer.getMagnitude (channel, 0, buffer.getNumSamples())))
                                             allFinite = false;

                                     ++blocks;
                                 } });

    auto& tree = processor.getValueTreeState();
    juce::Random random (9);

    for (int i = 0; i < 300; ++i)
    {
        tree.getParameter ("EQGainLow")->setValueNotifyingHost (random.nextFloat());
        tree.getParameter ("LFOAAmount")->setValueNotifyingHost (random.nextFloat());
        processor.setParameterValue (EQ3Parameter::LfoADestination, static_cast<float> (i % 8));
        processor.setParameterValue (EQ3Parameter::LowFrequency, 100.0f + static_cast<float> (i));
        processor.timerCallback();

        if (i % 60 == 0)
        {
            processor.randomize();
            processor.undo();
        }

        if (i % 75 == 0)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        }

        std::this_thread::yield();
    }

    while (blocks < 50)
        std::this_thread::yield();

    running = false;
    audioThread.join();
    EXPECT_TRUE (allFinite);
}

// Host program changes, made on each thread a host uses, then followed by what hosts do next. The
// programs must be in effect as a preset loaded from the browser is, in the order they were made.
namespace
{
enum class Caller
{
    messageThread,
    hostThread,  // while no message loop runs
    audioThread, // the thread that processed the last block
    // The thread that processed the last block, restoring an LV2 state that names a program, as
    // Ardour does before a bounce: JUCE's LV2 wrapper chooses the program.
    lv2RestoreOnTheProcessingThread
};

enum class Then
{
    blockAtOnce,
    restoreOfAnEarlierState,
    secondProgramFromAnotherThread
};

struct ProgramCase
{
    Caller caller;
    Then then;
};

/** A thread of its own that runs one job at a time for the test; its id stays the same. */
class JobThread
{
public:
    JobThread()
        : thread ([this]
                  { runJobs(); })
    {
    }

    ~JobThread()
    {
        run (nullptr);
        thread.join();
    }

    /** Runs `job` on this thread and waits for it; nullptr ends the thread. */
    void run (std::function<void()> job)
    {
        std::unique_lock lock (mutex);
        pending = std::move (job);
        hasJob = true;
        changed.notify_all();
        changed.wait (lock, [this]
                      { return ! hasJob; });
    }

private:
    void runJobs()
    {
        for (;;)
        {
            std::unique_lock lock (mutex);
            changed.wait (lock, [this]
                          { return hasJob; });

            const auto finished = pending == nullptr;

            if (! finished)
                pending();

            hasJob = false;
            changed.notify_all();

            if (finished)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;
    bool hasJob = false;
    std::thread thread;
};

constexpr int programBlockSize = 2048; // longer than the 20 ms ramp at 48 kHz

int programNamed (WavoloEQProcessor& processor, const juce::String& name)
{
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i) == name)
            return i;

    return -1;
}

/** Loads program `index`'s preset as the preset browser does. */
void loadFromTheBrowser (WavoloEQProcessor& processor, int index)
{
    auto* presets = processor.getPresetManager();

    for (const auto& preset : presets->getPresets())
        if (! preset->isUser() && preset->name == processor.getProgramName (index))
            presets->setPreset (preset.get());
}

juce::AudioBuffer<float> processed (WavoloEQProcessor& processor, const juce::AudioBuffer<float>& input)
{
    auto block = input;
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    return block;
}

std::vector<ProgramCase> everyProgramCase()
{
    std::vector<ProgramCase> cases;

    for (const auto caller : {Caller::messageThread, Caller::hostThread, Caller::audioThread, Caller::lv2RestoreOnTheProcessingThread})
        for (const auto then : {Then::blockAtOnce, Then::restoreOfAnEarlierState, Then::secondProgramFromAnotherThread})
            cases.push_back ({caller, then});

    return cases;
}

std::string nameOfProgramCase (const ::testing::TestParamInfo<ProgramCase>& info)
{
    static constexpr const char* callers[] = {"OnTheMessageThread", "OnAHostThread", "OnTheAudioThread", "ByLv2RestoreOnTheProcessingThread"};
    static constexpr const char* thens[] = {"ThenABlock", "ThenAnEarlierStateRestored", "ThenASecondProgram"};
    return std::string (callers[static_cast<int> (info.param.caller)]) + thens[static_cast<int> (info.param.then)];
}

class WavoloEQProcessorProgramThreading : public ::testing::TestWithParam<ProgramCase>
{
};
} // namespace

TEST_P (WavoloEQProcessorProgramThreading, TheLastChangeIsInEffectForTheNextBlock)
{
    const auto [caller, then] = GetParam();
    juce::AudioBuffer<float> input (2 * 3, programBlockSize);
    juce::Random random (3);

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = 0; i < programBlockSize; ++i)
            input.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

    // Both start alike: a fixed seed and one block; the reference's blocks run on this thread.
    if (caller == Caller::lv2RestoreOnTheProcessingThread)
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);

    auto processor = std::make_unique<WavoloEQProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    auto reference = std::make_unique<WavoloEQProcessor>();
    JobThread audioThread, hostThread;

    for (auto* each : {processor.get(), reference.get()})
    {
        each->getKernel()->setRandomSeed (7);
        each->prepareToPlay (48000.0, programBlockSize);
    }

    audioThread.run ([&]
                     { processed (*processor, input); });
    processed (*reference, input);

    juce::MemoryBlock earlierState;
    processor->getStateInformation (earlierState);
    const auto first = programNamed (*processor, "TELEPHONE");
    const auto second = programNamed (*processor, "BASS CUTOUT");

    const auto choose = [&processor] (int program)
    { return [&processor, program]
      { processor->setCurrentProgram (program); }; };

    switch (caller)
    {
        case Caller::messageThread:
            choose (first)();
            break;
        case Caller::hostThread:
            hostThread.run (choose (first));
            break;
        case Caller::audioThread:
            audioThread.run ([&]
                             {
                                 ScopedAllocationCounter allocations;
                                 ScopedBlockingCallCounter blockingCalls;
                                 processor->setCurrentProgram (first);
                                 EXPECT_EQ (allocations.getAllocations(), 0u);
                                 EXPECT_EQ (blockingCalls.getBlockingCalls(), 0u) << ScopedBlockingCallCounter::getLastCall(); });
            break;
        case Caller::lv2RestoreOnTheProcessingThread:
            audioThread.run (choose (first));
            break;
    }

    auto expectedProgram = first;

    if (then == Then::restoreOfAnEarlierState)
    {
        hostThread.run ([&]
                        { processor->setStateInformation (earlierState.getData(), static_cast<int> (earlierState.getSize())); });
        reference->setStateInformation (earlierState.getData(), static_cast<int> (earlierState.getSize()));
        expectedProgram = 0;
    }
    else
    {
        if (then == Then::secondProgramFromAnotherThread)
        {
            if (caller == Caller::hostThread)
                choose (second)();
            else
                hostThread.run (choose (second));

            expectedProgram = second;
        }

        loadFromTheBrowser (*reference, expectedProgram);
    }

    if (caller == Caller::audioThread)
    {
        // The worker's time to load (generous for sanitizer builds on a busy machine).
        const auto start = std::chrono::steady_clock::now();
        const auto expectedName = processor->getProgramName (expectedProgram);

        while (processor->getPresetManager()->getLoadedPresetName() != expectedName && std::chrono::steady_clock::now() - start < std::chrono::seconds (1))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);
        EXPECT_LT (waited.count(), 250) << "the program came into effect after " << waited.count() << " ms";
    }

    if (then != Then::blockAtOnce)
    {
        // Time for the worker to load what it must not, then a tick of the message thread, which
        // must find nothing older left to apply.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        processor->timerCallback();
    }

    EXPECT_EQ (processor->getCurrentProgram(), expectedProgram);
    EXPECT_EQ (processor->getPresetManager()->getLoadedPresetName(), reference->getPresetManager()->getLoadedPresetName());

    for (auto* parameter : static_cast<juce::AudioProcessor&> (*processor).getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        EXPECT_EQ (processor->getValueTreeState().getRawParameterValue (id)->load(), reference->getValueTreeState().getRawParameterValue (id)->load()) << id;
    }

    juce::AudioBuffer<float> played;
    audioThread.run ([&]
                     { played = processed (*processor, input); });
    const auto expected = processed (*reference, input);
    auto largestDifference = 0.0f;

    for (int channel = 0; channel < played.getNumChannels(); ++channel)
        for (int i = 0; i < programBlockSize; ++i)
            largestDifference = std::max (largestDifference, std::abs (played.getSample (channel, i) - expected.getSample (channel, i)));

    // Ramps toward values that a superseded change passed through recompute the filters on the
    // way, which leaves differences of a few 1e-4 in the ramp; settings not in effect (the old
    // program, or a superseded one) differ by more than 0.05 on this noise.
    EXPECT_LT (largestDifference, 2.0e-3f) << "the first block after the change plays what the preset plays";
}

INSTANTIATE_TEST_SUITE_P (HostPrograms, WavoloEQProcessorProgramThreading, ::testing::ValuesIn (everyProgramCase()), nameOfProgramCase);

// A program chosen after blocks were processed (Ardour runs one as it instantiates an LV2 plug-in,
// then loads the preset chosen at insertion and bounces) plays as it does from a fresh start once
// the filters have forgotten the earlier input: its values are in effect from the next block's first
// frame, not ramped in, and its LFOs start at their phase.
TEST (WavoloEQProcessorPrograms, AProgramChosenAfterABlockPlaysAsFromAFreshStart)
{
    constexpr int blockSize = 8192, settledFrames = 2000;
    juce::AudioBuffer<float> input (2 * 3, blockSize);
    juce::Random random (5);

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

    // A static preset, one with a free LFO, one with a tempo-synced LFO.
    for (const juce::String name : {"AIR BOOST", "RADIO", "SIDECHAIN EIGHTHS"})
    {
        WavoloEQProcessor fresh, played;

        for (auto* each : {&fresh, &played})
        {
            each->getKernel()->setRandomSeed (7);
            each->prepareToPlay (48000.0, blockSize);
        }

        processed (played, input);
        fresh.setCurrentProgram (programNamed (fresh, name));
        played.setCurrentProgram (programNamed (played, name));
        const auto expected = processed (fresh, input);
        const auto output = processed (played, input);
        auto largestDifference = 0.0f;

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = settledFrames; i < blockSize; ++i)
                largestDifference = std::max (largestDifference, std::abs (output.getSample (channel, i) - expected.getSample (channel, i)));

        EXPECT_LT (largestDifference, 1.0e-4f) << name;
    }
}
