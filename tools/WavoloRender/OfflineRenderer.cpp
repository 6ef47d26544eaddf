#include "tools/WavoloRender/OfflineRenderer.h"

#include "WavoloEQ/EQ3Parameter.h"
#include "tools/WavoloRender/ChunkPipeline.h"
#include "tools/WavoloRender/RenderPlayHead.h"

#include <algorithm>

bool OfflineRenderer::assign (WavoloEQProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);

    if (parameter == nullptr)
        return false;

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    return true;
}

namespace
{
// A chunk of about this many frames (a whole number of host blocks) passes through the ring at a
// time: large enough that handing chunks over costs nothing, small enough to stay in the caches.
constexpr int chunkFramesWanted = 16384;
constexpr int ringSlots = 4;
} // namespace

ModulationTrace OfflineRenderer::render (WavoloEQProcessor& processor, RenderInput& input, const RenderOptions& options,
                                         const std::vector<AutomationEvent>& events, ProgressBar& progress, const OutputConsumer& consume)
{
    const auto channels = input.getNumChannels();
    const auto length = input.getLength();
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set, set, set);
    processor.setBusesLayout (layout);

    RenderPlayHead playHead (input.getSampleRate(), options.tempo, options.position, options.playing);
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (input.getSampleRate(), options.blockSize);
    processor.prepareToPlay (input.getSampleRate(), options.blockSize);

    const juce::ScopeGuard release{[&processor]
                                   {
                                       processor.setPlayHead (nullptr);
                                       processor.releaseResources();
                                   }};

    if (options.seed.has_value())
        processor.getEqualiserKernel().setRandomSeed (*options.seed);

    // Each slot holds a chunk as the processor's buffer: the input is read into the main input's
    // channels and the buses are processed in place. Chunks hold whole host blocks, so that the
    // blocks fall where they would in one long buffer.
    const auto blockSize = options.blockSize;
    const auto chunkFrames = blockSize * std::max (1, chunkFramesWanted / blockSize);
    const auto bufferChannels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    std::vector<juce::AudioBuffer<float>> slots (ringSlots, juce::AudioBuffer<float> (bufferChannels, chunkFrames));

    // The channels without input start silent, as a host hands them over; the processor writes
    // every output channel, so they need no clearing between blocks.
    for (auto& slot : slots)
        slot.clear();

    std::vector<int> inputChannels;
    int outputChannels[3][2] = {};

    for (int channel = 0; channel < channels; ++channel)
    {
        inputChannels.push_back (processor.getChannelIndexInProcessBlockBuffer (true, 0, channel));

        for (int bus = 0; bus < 3; ++bus)
            outputChannels[bus][channel] = processor.getChannelIndexInProcessBlockBuffer (false, bus, channel);
    }

    const auto framesOf = [&] (juce::int64 chunk)
    { return static_cast<int> (std::min<juce::int64> (chunkFrames, length - chunk * chunkFrames)); };

    const auto read = [&] (int slot, juce::int64 chunk)
    {
        float* destination[2] = {};

        for (int channel = 0; channel < channels; ++channel)
            destination[channel] = slots[static_cast<size_t> (slot)].getWritePointer (inputChannels[static_cast<size_t> (channel)]);

        input.read (destination, chunk * chunkFrames, framesOf (chunk));
    };

    const auto wantTrace = options.plotPath.isNotEmpty();
    ModulationTrace trace;
    juce::MidiBuffer midi;
    size_t nextEvent = 0;
    juce::StringArray lfoADestinations, lfoBDestinations;

    const auto process = [&] (int slot, juce::int64 chunk)
    {
        auto& buffer = slots[static_cast<size_t> (slot)];
        const auto chunkStart = chunk * chunkFrames;
        const auto chunkEnd = chunkStart + framesOf (chunk);

        for (auto start = chunkStart; start < chunkEnd;)
        {
            while (nextEvent < events.size() && events[nextEvent].frame <= start)
            {
                assign (processor, events[nextEvent].id, events[nextEvent].value);
                ++nextEvent;
            }

            auto end = std::min (chunkEnd, (start / blockSize + 1) * blockSize);

            if (nextEvent < events.size())
                end = std::min (end, events[nextEvent].frame);

            const auto offset = static_cast<int> (start - chunkStart);
            const auto frames = static_cast<int> (end - start);

            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), bufferChannels, offset, frames);
            playHead.setBlockStart (start);
            processor.processBlock (block, midi);

            if (wantTrace)
            {
                trace.points.push_back (tracePoint (processor, start));
                lfoADestinations.addIfNotAlreadyThere (destinationName (processor, "LFOADestination"));
                lfoBDestinations.addIfNotAlreadyThere (destinationName (processor, "LFOBDestination"));
            }

            start = end;
        }

        progress.update (static_cast<double> (chunkEnd) / static_cast<double> (length));
    };

    const auto write = [&] (int slot, juce::int64 chunk)
    {
        const auto& buffer = slots[static_cast<size_t> (slot)];

        for (int bus = 0; bus < 3; ++bus)
        {
            const float* source[3] = {}; // null-terminated, as JUCE's writers expect

            for (int channel = 0; channel < channels; ++channel)
                source[channel] = buffer.getReadPointer (outputChannels[bus][channel]);

            consume (bus, source, chunk * chunkFrames, framesOf (chunk));
        }
    };

    ChunkPipeline::run (ringSlots, (length + chunkFrames - 1) / chunkFrames, read, process, write);

    if (wantTrace)
    {
        trace.lfoACaption = "LFO A -> " + lfoADestinations.joinIntoString (", ");
        trace.lfoBCaption = "LFO B -> " + lfoBDestinations.joinIntoString (", ");
    }

    return trace;
}

ModulationTrace::Point OfflineRenderer::tracePoint (WavoloEQProcessor& processor, juce::int64 frame)
{
    const auto& kernel = processor.getEqualiserKernel();

    // The meters hold each LFO's first output value of the block (channel 0) divided by 100; the
    // crossovers are those the filters took at the same frame.
    ModulationTrace::Point point;
    point.frame = frame;
    point.lfoA = kernel.feedbackSlots[EQ3Parameter::LfoAMeter][0];
    point.lfoB = kernel.feedbackSlots[EQ3Parameter::LfoBMeter][0];
    point.lowCrossoverHz = kernel.getLowCrossoverHz();
    point.highCrossoverHz = kernel.getHighCrossoverHz();
    return point;
}

juce::String OfflineRenderer::destinationName (WavoloEQProcessor& processor, const char* id)
{
    if (auto* parameter = processor.getValueTreeState().getParameter (id))
        return parameter->getCurrentValueAsText();

    return {};
}
