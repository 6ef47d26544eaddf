#pragma once

#include "AudioStuff/Common/FilterDSPKernel.h"
#include "JUCEui/Processors/MidiProcessor.h"

#include <vector>

/** A processor for audio effects: for every slice it hands the kernel the channel pointers of all
    input and output buses and calls it once per output bus, main bus first. */
class EffectProcessor : public MidiProcessor
{
public:
    /** Constructs the MIDI processor and one channel list per input and per output bus. */
    EffectProcessor (InstanceKey key, std::unique_ptr<FilterDSPKernel> kernel, std::string productId, std::unique_ptr<PresetManager> presetManager,
                     const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings = AppProperties::Access::readWrite);

    bool supportsMPE() const override { return false; }
    bool hasKeyboard() const override { return false; }

    /** Hands the kernel the channels of every bus (null for a channel that an output bus lacks
        but output bus 0 has) and calls it for output buses 0, 1, ... with the same frames and
        offset. The buffer is processed in place. Audio thread. */
    void process (juce::AudioBuffer<float>& buffer, unsigned long frameCount, unsigned long offset) override;

private:
    FilterDSPKernel* filterKernel;
    std::vector<BufferList> inputBufferLists;
    std::vector<BufferList> outputBufferLists;
};
