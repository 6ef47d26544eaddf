#include "tools/WavoloRender/OfflineRenderer.h"

#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "tools/WavoloRender/RenderPlayHead.h"

#include <algorithm>
#include <cstdlib>

bool OfflineRenderer::assign (WavoloEQProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);

    if (parameter == nullptr)
        return false;

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    return true;
}

OfflineRenderer::Result OfflineRenderer::render (WavoloEQProcessor& processor, const AudioClip& input, const RenderOptions& options,
                                                 const std::vector<AutomationEvent>& events, ProgressBar& progress)
{
    const auto channels = input.samples.getNumChannels();
    const auto length = static_cast<juce::int64> (input.samples.getNumSamples());
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set, set, set);
    processor.setBusesLayout (layout);

    RenderPlayHead playHead (input.sampleRate, options.tempo, options.position, options.playing);
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (input.sampleRate, options.blockSize);
    processor.prepareToPlay (input.sampleRate, options.blockSize);

    if (options.seed.has_value())
        std::srand (*options.seed);

    Result result;

    for (auto& output : result.outputs)
    {
        output.sampleRate = input.sampleRate;
        output.samples.setSize (channels, static_cast<int> (length));
    }

    juce::AudioBuffer<float> buffer (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), options.blockSize);
    juce::MidiBuffer midi;
    size_t nextEvent = 0;
    juce::StringArray lfoADestinations, lfoBDestinations;

    for (juce::int64 start = 0; start < length;)
    {
        while (nextEvent < events.size() && events[nextEvent].frame <= start)
        {
            assign (processor, events[nextEvent].id, events[nextEvent].value);
            ++nextEvent;
        }

        auto end = std::min (length, (start / options.blockSize + 1) * options.blockSize);

        if (nextEvent < events.size())
            end = std::min (end, events[nextEvent].frame);

        const auto frames = static_cast<int> (end - start);
        buffer.clear();

        for (int channel = 0; channel < channels; ++channel)
            buffer.copyFrom (processor.getChannelIndexInProcessBlockBuffer (true, 0, channel), 0, input.samples, channel, static_cast<int> (start), frames);

        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), frames);
        playHead.setBlockStart (start);
        processor.processBlock (block, midi);

        for (int bus = 0; bus < 3; ++bus)
            for (int channel = 0; channel < channels; ++channel)
                result.outputs[bus].samples.copyFrom (channel, static_cast<int> (start), block, processor.getChannelIndexInProcessBlockBuffer (false, bus, channel), 0, frames);

        result.trace.points.push_back (tracePoint (processor, start));
        lfoADestinations.addIfNotAlreadyThere (destinationName (processor, "LFOADestination"));
        lfoBDestinations.addIfNotAlreadyThere (destinationName (processor, "LFOBDestination"));
        progress.update (static_cast<double> (end) / static_cast<double> (length));
        start = end;
    }

    processor.setPlayHead (nullptr);
    processor.releaseResources();
    result.trace.lfoACaption = "LFO A -> " + lfoADestinations.joinIntoString (", ");
    result.trace.lfoBCaption = "LFO B -> " + lfoBDestinations.joinIntoString (", ");
    return result;
}

ModulationTrace::Point OfflineRenderer::tracePoint (WavoloEQProcessor& processor, juce::int64 frame)
{
    auto& kernel = processor.getEqualiserKernel();
    auto& tree = processor.getValueTreeState();

    // The meters hold each LFO's first output value of the block (channel 0) divided by 100; the
    // kernel adds output times the destination's amount to the crossover in the note domain.
    ModulationTrace::Point point;
    point.frame = frame;
    point.lfoA = kernel.feedbackSlots[EQ3Parameter::LfoAMeter][0];
    point.lfoB = kernel.feedbackSlots[EQ3Parameter::LfoBMeter][0];

    auto lowNote = NoteDomain::noteFromFrequency (tree.getRawParameterValue ("EQLowFrequency")->load());
    auto highNote = NoteDomain::noteFromFrequency (tree.getRawParameterValue ("EQHighFrequency")->load());
    const int32_t destinations[] = {kernel.getLfoADestination(), kernel.getLfoBDestination()};
    const float outputs[] = {point.lfoA * 100.0f, point.lfoB * 100.0f};

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        const auto& group = kernel.getDestinationGroup (lfo).destinations;

        if (destinations[lfo] < 0 || destinations[lfo] >= static_cast<int32_t> (group.size()))
            continue;

        const auto& destination = group[static_cast<size_t> (destinations[lfo])];

        if (destination.name == "LowFreq")
            lowNote += outputs[lfo] * destination.amount;
        else if (destination.name == "HighFreq")
            highNote += outputs[lfo] * destination.amount;
    }

    const auto limit = static_cast<float> (static_cast<int> (std::min (processor.getSampleRate() / 2.1, 18000.0)));
    point.lowCrossoverHz = std::clamp (NoteDomain::frequencyFromNote (lowNote), 20.0f, limit);
    point.highCrossoverHz = std::clamp (NoteDomain::frequencyFromNote (highNote), 20.0f, limit);
    return point;
}

juce::String OfflineRenderer::destinationName (WavoloEQProcessor& processor, const char* id)
{
    if (auto* parameter = processor.getValueTreeState().getParameter (id))
        return parameter->getCurrentValueAsText();

    return {};
}
