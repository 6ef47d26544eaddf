#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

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
