/*
 * Each slice, process() points one channel list per input bus and one per output bus into the
 * host's block buffer, hands all lists to the filter kernel, then calls the kernel once for each
 * output bus. The lists are sized from the bus counts in the constructor and are only overwritten
 * in process(), never resized.
 */
#include "JUCEui/Processors/EffectProcessor.h"

#include <algorithm>

EffectProcessor::EffectProcessor (InstanceKey key, std::unique_ptr<FilterDSPKernel> kernel, std::string productId, std::unique_ptr<PresetManager> presetManager,
                                  const juce::AudioProcessor::BusesProperties& buses, AppProperties::Access settings)
    : MidiProcessor (key, std::move (kernel), std::move (productId), std::move (presetManager), buses, settings)
    , filterKernel (static_cast<FilterDSPKernel*> (getKernel()))
    , inputBufferLists (static_cast<size_t> (getBusCount (true)))
    , outputBufferLists (static_cast<size_t> (getBusCount (false)))
{
}

void EffectProcessor::process (juce::AudioBuffer<float>& buffer, unsigned long frameCount, unsigned long offset)
{
    // Main-bus counts; for example, 1 input and 2 outputs clears output channel 1 before the
    // kernel sees it.
    const auto mainInputChannels = getChannelCountOfBus (true, 0);
    const auto mainOutputChannels = getChannelCountOfBus (false, 0);

    // Supported layouts make both counts equal; an output channel without input would hold junk.
    for (int channel = mainInputChannels; channel < mainOutputChannels; ++channel)
        buffer.clear (getChannelIndexInProcessBlockBuffer (false, 0, channel), 0, buffer.getNumSamples());

    // Each input list takes at most BufferList::maxChannels pointers; entries past a bus's channel
    // count are not written.
    for (size_t bus = 0; bus < inputBufferLists.size(); ++bus)
    {
        const auto channels = std::min<int> (getChannelCountOfBus (true, static_cast<int> (bus)), static_cast<int> (BufferList::maxChannels));

        for (int channel = 0; channel < channels; ++channel)
            inputBufferLists[bus][static_cast<size_t> (channel)] = buffer.getWritePointer (getChannelIndexInProcessBlockBuffer (true, static_cast<int> (bus), channel));
    }

    // Every output list gets the same number of entries, bounded by the main output bus; for
    // example, main 2 channels and a mono bus 1 gives bus 1 the list {pointer, null}.
    const auto listedChannels = std::min<int> (mainOutputChannels, static_cast<int> (BufferList::maxChannels));

    for (size_t bus = 0; bus < outputBufferLists.size(); ++bus)
    {
        const auto busChannels = getChannelCountOfBus (false, static_cast<int> (bus));

        for (int channel = 0; channel < listedChannels; ++channel)
            outputBufferLists[bus][static_cast<size_t> (channel)] = channel < busChannels
                                                                        ? buffer.getWritePointer (getChannelIndexInProcessBlockBuffer (false, static_cast<int> (bus), channel))
                                                                        : nullptr;
    }

    filterKernel->setBuffers (inputBufferLists, outputBufferLists);

    for (size_t bus = 0; bus < outputBufferLists.size(); ++bus)
        filterKernel->process (frameCount, offset, static_cast<long> (bus));
}
