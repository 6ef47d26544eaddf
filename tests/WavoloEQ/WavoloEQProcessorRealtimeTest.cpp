/*
 * Real-time tests for WavoloEQProcessor: blocks run on their own thread while other threads load
 * states, automate parameters and do message-thread work at the same time. Every block after the
 * first runs inside scoped counters of allocations and blocking calls.
 * `runWhileOtherThreadsChangeThings` owns the threads, their shared stop flag and progress
 * counters, and returns an AudioThreadReport once every thread has done a minimum share or a
 * deadline passes. It runs over a matrix of settings from `makeSettings` and bus layouts, with
 * bound controls, with the full editor open, and once with a larger block count for
 * ThreadSanitizer.
 */
#include "JUCEui/Editors/Editor.h"
#include "helpers/ScopedAllocationCounter.h"
#include "helpers/ScopedBlockingCallCounter.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace ProcessorHarness;

namespace
{
/** One setting of the processor under which the audio thread must neither allocate nor block. */
struct Setting
{
    // Frames per processBlock call, and the size the processor is prepared for.
    int blockSize;
    // Positions of the LFO shape and destination parameters, given to `apply` as floats.
    int lfoAType, lfoADestination, lfoBType, lfoBDestination;
    // Sets the sync mode of both LFOs together.
    bool synced;
    // Positions of the band output routing parameters.
    int outputLow, outputMid, outputHigh;
    bool muteLow, muteMid, muteHigh;
};

/** Every LFO shape and destination of both LFOs, free and synced, every routing of the bands,
    mutes, and block sizes from 1 to 8192 frames. */
std::vector<Setting> makeSettings()
{
    // Eight sizes, one per setting. 4097 and 33 are not powers of two, and 1 and 8192 are the
    // extremes.
    const int blockSizes[] = {1, 7, 64, 512, 4096, 4097, 8192, 33};
    std::vector<Setting> settings;
    settings.reserve (std::size (blockSizes));

    // The eight settings are derived from `i`. For example i = 7 gives block size 33, LFO A shape
    // 1 to destination 7, LFO B shape 4 to destination 1, synced, outputs 1, 2 and 0, and all
    // three bands muted.
    for (int i = 0; i < 8; ++i)
        settings.push_back ({blockSizes[i], i % 6, i, (i + 3) % 6, i % 6, i % 2 == 1,
                             i % 3, (i + 1) % 3, (i + 2) % 3, i == 5 || i == 7, i >= 6, i >= 6});

    return settings;
}

// Sets large depths and fixed rates first, so both LFOs move their destinations. The setting's
// shapes, destinations, sync modes, routings and mutes follow.
void apply (WavoloEQProcessor& processor, const Setting& setting)
{
    setParameter (processor, "LFOAAmount", 100.0f);
    setParameter (processor, "LFOBAmount", 80.0f);
    setParameter (processor, "LFOAFreeRate", 10.0f);
    setParameter (processor, "LFOBSyncRate", 17.0f);
    setParameter (processor, "LFOAType", static_cast<float> (setting.lfoAType));
    setParameter (processor, "LFOADestination", static_cast<float> (setting.lfoADestination));
    setParameter (processor, "LFOBType", static_cast<float> (setting.lfoBType));
    setParameter (processor, "LFOBDestination", static_cast<float> (setting.lfoBDestination));
    setParameter (processor, "LFOASyncMode", setting.synced ? 1.0f : 0.0f);
    setParameter (processor, "LFOBSyncMode", setting.synced ? 1.0f : 0.0f);
    setParameter (processor, "EQOutputLow", static_cast<float> (setting.outputLow));
    setParameter (processor, "EQOutputMid", static_cast<float> (setting.outputMid));
    setParameter (processor, "EQOutputHigh", static_cast<float> (setting.outputHigh));
    setParameter (processor, "EQMuteLow", setting.muteLow ? 1.0f : 0.0f);
    setParameter (processor, "EQMuteMid", setting.muteMid ? 1.0f : 0.0f);
    setParameter (processor, "EQMuteHigh", setting.muteHigh ? 1.0f : 0.0f);
}

/** What the audio thread saw while the other threads were busy. */
struct AudioThreadReport
{
    // Blocks counted (the first is left out), and the allocations plus deallocations and blocking
    // calls seen inside processBlock.
    std::size_t blocks = 0, allocations = 0, blockingCalls = 0;
    // Stays "none" until a blocking call is seen; otherwise it names the last blocking call
    // reported.
    const char* lastBlockingCall = "none";
    // Becomes false for good once any counted block holds a non-finite sample.
    bool finite = true;
};

/** Runs blocks on an audio thread (the first one uncounted) while a host automation thread moves
    every parameter, a state thread restores and saves states (a host calls both on one thread),
    and the calling (message) thread pushes editor writes and does `messageThreadWork`, until each
    of them has done its share. */
AudioThreadReport runWhileOtherThreadsChangeThings (WavoloEQProcessor& processor, int blockSize, int minimumBlocks,
                                                    const std::function<void()>& messageThreadWork = nullptr)
{
    // Allocated before any thread starts, so the audio loop itself never allocates a buffer.
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    // Lives on this stack frame, so it is detached at 460 before the function returns.
    TestPlayHead playHead;
    processor.setPlayHead (&playHead);

    // The default state and one with EQGainMid at -12. Both are taken before the threads start, so
    // state loads alternate between two states that differ.
    juce::MemoryBlock savedStates[2];
    processor.getStateInformation (savedStates[0]);
    setParameter (processor, "EQGainMid", -12.0f);
    processor.getStateInformation (savedStates[1]);

    // Shared by all four threads. Only the audio thread sets `stop`; the others count their
    // progress so the audio thread can tell when they have done their share.
    std::atomic<bool> stop{false};
    std::atomic<int> automationSteps{0}, stateLoads{0}, messageSteps{0};
    AudioThreadReport report;

    std::thread audio ([&]
                       {
                           juce::Random random (7);
                           // Ends the run after 20 seconds even if another thread never reaches
                           // its share.
                           const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

                           for (int block = 0;; ++block)
                           {
                               const bool othersDone = automationSteps >= 200 && stateLoads >= 4 && messageSteps >= 20;

                               // Block 0 is uncounted, so with `minimumBlocks` at 24 the earliest
                               // exit is at block 25, after exactly 24 counted blocks. An exit at
                               // the deadline can report fewer.
                               if ((block > minimumBlocks && othersDone) || std::chrono::steady_clock::now() > deadline)
                                   break;

                               fillNoise (buffer, random);
                               playHead.samples += blockSize;
                               // At the 48 kHz the tests prepare for, this advances the position
                               // by 2 quarter notes per second.
                               playHead.ppq += blockSize / 24000.0;

                               // The first block runs outside the counters, so work done once on
                               // the first call is not counted.
                               if (block == 0)
                               {
                                   processor.processBlock (buffer, midi);
                                   continue;
                               }

                               {
                                   // The counters cover only this scope. Allocations and
                                   // deallocations both count against the block.
                                   ScopedAllocationCounter allocations;
                                   ScopedBlockingCallCounter blockingCalls;
                                   processor.processBlock (buffer, midi);
                                   report.allocations += allocations.getAllocations() + allocations.getDeallocations();
                                   report.blockingCalls += blockingCalls.getBlockingCalls();
                               }

                               // The name is taken only once a blocking call has been seen, so the
                               // report keeps "none" otherwise.
                               if (report.blockingCalls > 0)
                                   report.lastBlockingCall = ScopedBlockingCallCounter::getLastCall();

                               // Checks only the first `blockSize` frames, the ones processBlock
                               // wrote.
                               report.finite = report.finite && isFinite (buffer, blockSize);
                               ++report.blocks;
                           }

                           // Set after the loop ends, which releases the automation, state and
                           // message loops.
                           stop = true; });

    std::thread automation ([&]
                            {
                                juce::Random random (11);
                                // Takes the parameters through the juce::AudioProcessor interface,
                                // as a host sees them.
                                const auto& hostParameters = static_cast<juce::AudioProcessor&> (processor).getParameters();

                                while (! stop)
                                {
                                    // A random parameter gets a random normalised value from this
                                    // thread, not from the message thread.
                                    hostParameters[random.nextInt (hostParameters.size())]->setValueNotifyingHost (random.nextFloat());
                                    ++automationSteps;
                                    std::this_thread::yield();
                                } });

    std::thread states ([&]
                        {
                            while (! stop)
                            {
                                // Alternates between the two saved states by the parity of the
                                // load count, and saves after each load on the same thread, as a
                                // host does.
                                const auto& state = savedStates[stateLoads % 2];
                                processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                                juce::MemoryBlock saved;
                                processor.getStateInformation (saved);
                                ++stateLoads;
                                // The 1 ms pause lets the other threads run between loads; four
                                // loads are needed before the audio thread may stop.
                                std::this_thread::sleep_for (std::chrono::milliseconds (1));
                            } });

    juce::Random random (13);

    while (! stop)
    {
        // Writes a random value below 10 to a random index below 11, then takes the writes as an
        // editor does, on this thread.
        processor.setParameterValue (random.nextInt (11), random.nextFloat() * 10.0f);
        processor.updateParameters();
        if (messageThreadWork != nullptr)
            messageThreadWork();
        ++messageSteps;
        std::this_thread::yield();
    }

    // The audio thread joins first because it ends the run; the others have seen `stop` by then or
    // see it on their next pass.
    audio.join();
    automation.join();
    states.join();
    processor.setPlayHead (nullptr);
    return report;
}

// Block sizes differ across the eight settings, so each generated name is unique within a layout.
std::string nameOfCase (const ::testing::TestParamInfo<std::tuple<Setting, Layout>>& info)
{
    const auto& setting = std::get<0> (info.param);
    return std::string (nameOf (std::get<1> (info.param))) + "Block" + std::to_string (setting.blockSize) + "LfoA" + std::to_string (setting.lfoAType) + "To" + std::to_string (setting.lfoADestination) + "LfoB" + std::to_string (setting.lfoBType) + "To" + std::to_string (setting.lfoBDestination) + (setting.synced ? "Synced" : "Free");
}

class WavoloEQProcessorRealtime : public ::testing::TestWithParam<std::tuple<Setting, Layout>>
{
};
} // namespace

TEST_P (WavoloEQProcessorRealtime, AudioThreadNeitherAllocatesNorBlocksWhileOtherThreadsChangeThings)
{
    const auto& [setting, layout] = GetParam();
    auto processor = makeProcessor (layout);
    ASSERT_NE (processor, nullptr);
    // Prepared for the setting's block size before `apply`, so parameters are set on a prepared
    // processor.
    processor->prepareToPlay (48000.0, setting.blockSize);
    apply (*processor, setting);

    const auto report = runWhileOtherThreadsChangeThings (*processor, setting.blockSize, 24);

    EXPECT_GE (report.blocks, 24u);
    EXPECT_EQ (report.allocations, 0u);
    EXPECT_EQ (report.blockingCalls, 0u) << "last one: " << report.lastBlockingCall;
    EXPECT_TRUE (report.finite);
}

// Controls bound to the tree add listeners that host automation calls on its own thread: the audio
// thread still neither allocates nor blocks while the controls take what arrived.
TEST (WavoloEQProcessorRealtimeWithControls, AudioThreadNeitherAllocatesNorBlocks)
{
    auto processor = makeProcessor (Layout::stereo);
    processor->prepareToPlay (48000.0, 256);
    // Built once per family from ProductControls, with listeners bound to the parameter tree, and
    // kept alive for the whole run.
    setBusyModulation (*processor);
    std::vector<std::unique_ptr<UIContainer>> controls;
    for (const auto& spec : ProductControls::families())
        controls.push_back (ProductControls::build (*processor, spec));

    // Each message-thread step updates every control, so controls take what the automation thread
    // delivered while blocks run.
    const auto report = runWhileOtherThreadsChangeThings (*processor, 256, 24, [&]
                                                          {
                                                              for (auto& control : controls)
                                                                  control->update(); });

    EXPECT_GE (report.blocks, 24u);
    EXPECT_EQ (report.allocations, 0u);
    EXPECT_EQ (report.blockingCalls, 0u) << "last one: " << report.lastBlockingCall;
}

// The whole editor open, its timer ticking on the message thread: processBlock still neither
// allocates nor blocks.
TEST (WavoloEQProcessorRealtimeWithControls, AudioThreadNeitherAllocatesNorBlocksWithTheEditorOpen)
{
    auto processor = makeProcessor (Layout::stereo);
    processor->prepareToPlay (48000.0, 128);
    setBusyModulation (*processor);
    // The editor is cast to Editor so its timer callback can be driven directly from the message
    // loop.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* productEditor = dynamic_cast<Editor*> (editor.get());
    ASSERT_NE (productEditor, nullptr);

    const auto report = runWhileOtherThreadsChangeThings (*processor, 128, 24, [&]
                                                          { productEditor->timerCallback(); });

    EXPECT_GE (report.blocks, 24u);
    EXPECT_EQ (report.allocations, 0u);
    EXPECT_EQ (report.blockingCalls, 0u) << "last one: " << report.lastBlockingCall;
}

// What a control's tree listener does on the automating thread allocates nothing.
TEST (WavoloEQProcessorRealtimeWithControls, HostAutomationAllocatesNothingInTheControl)
{
    auto processor = makeProcessor (Layout::stereo);
    auto& parameter = ProductControls::hostParameter (*processor, EQ3Parameter::GainMid);
    // Warms up the path once, then counts allocations over 50 automation writes made on a fresh
    // thread; deallocations are not counted here.
    const auto countAllocations = [&]
    {
        std::size_t allocations = 0;
        std::thread automation ([&]
                                {
                                    parameter.setValueNotifyingHost (0.3f); // warms up the path
                                    ScopedAllocationCounter counter;
                                    for (int i = 0; i < 50; ++i)
                                        parameter.setValueNotifyingHost (i % 2 == 0 ? 0.2f : 0.8f);
                                    allocations = counter.getAllocations(); });
        automation.join();
        return allocations;
    };
    const auto withoutControl = countAllocations();
    // The count with a control bound to GainMid must equal the count without it, so the control's
    // listener adds no allocations on the automating thread.
    auto control = ProductControls::build (*processor, {"Mid", ContainerBuilder::slider, EQ3Parameter::GainMid, "MID", {}, {}, {}});
    EXPECT_EQ (countAllocations(), withoutControl);
}

// Eight settings by three layouts give 24 cases, each named by `nameOfCase`.
INSTANTIATE_TEST_SUITE_P (Matrix, WavoloEQProcessorRealtime,
                          ::testing::Combine (::testing::ValuesIn (makeSettings()),
                                              ::testing::Values (Layout::mono, Layout::stereo, Layout::stereoWithoutAux)),
                          nameOfCase);

// The same traffic for ThreadSanitizer (scripts/test.sh runs the threading tests under it): the
// message thread, a host automation thread, a state thread and the audio thread at once.
TEST (WavoloEQProcessorThreading, ParametersAndStatesChangeFromOtherThreadsWhileBlocksRun)
{
    auto processor = makeProcessor (Layout::stereo);
    processor->prepareToPlay (48000.0, 256);
    setBusyModulation (*processor);

    // A higher minimum of 200 blocks gives the sanitizer more overlap. Only the block count and
    // finiteness are checked, not allocations.
    const auto report = runWhileOtherThreadsChangeThings (*processor, 256, 200);

    EXPECT_GE (report.blocks, 200u);
    EXPECT_TRUE (report.finite);
}
