#include "tools/WavoloRender/OfflineRenderer.h"

#include "WavoloEQ/EQ3Parameter.h"
#include "tools/WavoloRender/ChunkPipeline.h"
#include "tools/WavoloRender/RenderPlayHead.h"

#include <algorithm>
#include <array>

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

/** Channels per bus: an input is mono or stereo, and every bus takes its channel count. */
constexpr int maximumChannels = 2;

/** One render's chunk stages: the ring of chunk buffers, where the input and the output buses sit
    in them, the automation still to come and the modulation trace being drawn. Each slot holds a
    chunk as the processor's buffer: the input is read into the main input's channels and the buses
    are processed in place. Chunks hold whole host blocks, so that the blocks fall where they
    would in one long buffer. */
class ChunkedRender
{
public:
    ChunkedRender (WavoloEQProcessor& processorToRun, RenderPlayHead& playHeadToMove, RenderInput& inputToRead, const RenderOptions& options,
                   const std::vector<AutomationEvent>& automation, ProgressBar& progressBar, const OfflineRenderer::OutputConsumer& consumer)
        : processor (processorToRun)
        , playHead (playHeadToMove)
        , input (inputToRead)
        , events (automation)
        , progress (progressBar)
        , consume (consumer)
        , channels (input.getNumChannels())
        , length (input.getLength())
        , blockSize (options.blockSize)
        , chunkFrames (blockSize * std::max (1, chunkFramesWanted / blockSize))
        , bufferChannels (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()))
        , slots (ringSlots, juce::AudioBuffer<float> (bufferChannels, chunkFrames))
        , wantTrace (options.plotPath.isNotEmpty())
    {
        // The channels without input start silent, as a host hands them over; the processor writes
        // every output channel, so they need no clearing between blocks.
        for (auto& slot : slots)
            slot.clear();

        for (int channel = 0; channel < channels; ++channel)
        {
            inputChannels[static_cast<size_t> (channel)] = processor.getChannelIndexInProcessBlockBuffer (true, 0, channel);

            for (int bus = 0; bus < WavoloEQProcessor::outputBusCount; ++bus)
                outputChannels[static_cast<size_t> (bus)][static_cast<size_t> (channel)] = processor.getChannelIndexInProcessBlockBuffer (false, bus, channel);
        }
    }

    /** Runs every chunk through reading, processing and writing; returns the trace (empty unless
        a plot is wanted). */
    ModulationTrace run()
    {
        ChunkPipeline::run (
            ringSlots, (length + chunkFrames - 1) / chunkFrames, [this] (int slot, juce::int64 chunk)
            { read (slot, chunk); },
            [this] (int slot, juce::int64 chunk)
            { process (slot, chunk); },
            [this] (int slot, juce::int64 chunk)
            { write (slot, chunk); });

        if (wantTrace)
        {
            trace.lfoACaption = "LFO A -> " + lfoADestinations.joinIntoString (", ");
            trace.lfoBCaption = "LFO B -> " + lfoBDestinations.joinIntoString (", ");
        }

        return std::move (trace);
    }

private:
    [[nodiscard]] int framesOf (juce::int64 chunk) const { return static_cast<int> (std::min<juce::int64> (chunkFrames, length - chunk * chunkFrames)); }

    [[nodiscard]] juce::AudioBuffer<float>& slotBuffer (int slot) { return slots[static_cast<size_t> (slot)]; }

    /** File thread: reads the chunk's input into the slot's input channels. */
    void read (int slot, juce::int64 chunk)
    {
        std::array<float*, maximumChannels> destination{};

        for (int channel = 0; channel < channels; ++channel)
            destination[static_cast<size_t> (channel)] = slotBuffer (slot).getWritePointer (inputChannels[static_cast<size_t> (channel)]);

        input.read (destination.data(), chunk * chunkFrames, framesOf (chunk));
    }

    /** Processes the chunk in host blocks, each ending at the next multiple of the block length or
        the next automation event, whichever comes first. */
    void process (int slot, juce::int64 chunk)
    {
        auto& buffer = slotBuffer (slot);
        const auto chunkStart = chunk * chunkFrames;
        const auto chunkEnd = chunkStart + framesOf (chunk);

        for (auto start = chunkStart; start < chunkEnd;)
        {
            applyEventsUpTo (start);
            const auto end = blockEnd (start, chunkEnd);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), bufferChannels, static_cast<int> (start - chunkStart), static_cast<int> (end - start));
            playHead.setBlockStart (start);
            processor.processBlock (block, midi);

            if (wantTrace)
                recordTrace (start);

            start = end;
        }

        progress.update (static_cast<double> (chunkEnd) / static_cast<double> (length));
    }

    /** Assigns every automation event at or before `frame` not assigned yet. */
    void applyEventsUpTo (juce::int64 frame)
    {
        for (; nextEvent < events.size() && events[nextEvent].frame <= frame; ++nextEvent)
            OfflineRenderer::assign (processor, events[nextEvent].id, events[nextEvent].value);
    }

    /** Where the host block starting at `start` ends: the next block boundary, the chunk's end or
        the next automation event, whichever comes first. */
    [[nodiscard]] juce::int64 blockEnd (juce::int64 start, juce::int64 chunkEnd) const
    {
        const auto end = std::min (chunkEnd, (start / blockSize + 1) * blockSize);
        return nextEvent < events.size() ? std::min (end, events[nextEvent].frame) : end;
    }

    /** Adds the block starting at `frame` to the trace, with the LFOs' destinations. */
    void recordTrace (juce::int64 frame)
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
        trace.points.push_back (point);

        lfoADestinations.addIfNotAlreadyThere (destinationName ("LFOADestination"));
        lfoBDestinations.addIfNotAlreadyThere (destinationName ("LFOBDestination"));
    }

    [[nodiscard]] juce::String destinationName (const char* id) const
    {
        if (auto* parameter = processor.getValueTreeState().getParameter (id))
            return parameter->getCurrentValueAsText();

        return {};
    }

    /** File thread: hands each output bus of the chunk to the consumer. */
    void write (int slot, juce::int64 chunk)
    {
        const auto& buffer = slotBuffer (slot);

        for (int bus = 0; bus < WavoloEQProcessor::outputBusCount; ++bus)
        {
            std::array<const float*, maximumChannels + 1> source{}; // null-terminated, as JUCE's writers expect

            for (int channel = 0; channel < channels; ++channel)
                source[static_cast<size_t> (channel)] = buffer.getReadPointer (outputChannels[static_cast<size_t> (bus)][static_cast<size_t> (channel)]);

            consume (bus, source.data(), chunk * chunkFrames, framesOf (chunk));
        }
    }

    WavoloEQProcessor& processor;
    RenderPlayHead& playHead;
    RenderInput& input;
    const std::vector<AutomationEvent>& events;
    ProgressBar& progress;
    const OfflineRenderer::OutputConsumer& consume;

    const int channels;
    const juce::int64 length;
    const int blockSize;
    const int chunkFrames;
    const int bufferChannels;
    std::vector<juce::AudioBuffer<float>> slots;
    std::array<int, maximumChannels> inputChannels{};
    std::array<std::array<int, maximumChannels>, WavoloEQProcessor::outputBusCount> outputChannels{};

    juce::MidiBuffer midi;
    size_t nextEvent = 0;

    const bool wantTrace;
    ModulationTrace trace;
    juce::StringArray lfoADestinations, lfoBDestinations;
};

/** Sets the processor's main input and its output buses to the input's channel count. */
void setBusLayout (WavoloEQProcessor& processor, int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);

    for (int bus = 0; bus < WavoloEQProcessor::outputBusCount; ++bus)
        layout.outputBuses.add (set);

    processor.setBusesLayout (layout);
}
} // namespace

ModulationTrace OfflineRenderer::render (WavoloEQProcessor& processor, RenderInput& input, const RenderOptions& options,
                                         const std::vector<AutomationEvent>& events, ProgressBar& progress, const OutputConsumer& consume)
{
    setBusLayout (processor, input.getNumChannels());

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

    return ChunkedRender (processor, playHead, input, options, events, progress, consume).run();
}
