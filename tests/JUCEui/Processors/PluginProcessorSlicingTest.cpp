/*
 * Checks how the test effect processor runs a host block through its kernel. The block is cut into
 * slices at note-ons, note-offs and zero-velocity note-ons. Each slice is then split into kernel
 * calls of at most 4096 frames, made for each of the three output buses. The fixture prepares the
 * processor and processes one block, while the kernel records each call's bus, frame count, offset
 * and channel pointers and the processor records the messages of each slice. Further tests cover
 * which bus layouts are accepted and what prepareToPlay passes to the kernel.
 */
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct Event
{
    int position;
    juce::MidiMessage message;
};

// An expected slice: its start and end frame, and how many messages it handles.
struct Slice
{
    unsigned long start, end;
    size_t messages;
};

struct SlicingCase
{
    const char* name;
    int blockLength;
    std::vector<Event> events;
    std::vector<Slice> slices;
};

// Lets gtest name a parameterised case by its name field.
void PrintTo (const SlicingCase& c, std::ostream* os)
{
    *os << c.name;
}

const auto noteOn = [] (int note)
{ return juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (100)); };
const auto noteOff = [] (int note)
{ return juce::MidiMessage::noteOff (1, note); };
// A note-on with velocity 0, which MIDI treats as a note-off.
const auto silentNoteOn = [] (int note)
{ return juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (0)); };
const auto controller = [] (int number)
{ return juce::MidiMessage::controllerEvent (1, number, 64); };
} // namespace

/** A test processor, whose kernel records its calls, and the host block it processed last. */
class RecordingProcessorTest : public ::testing::Test
{
protected:
    /** Prepares the processor at 48 kHz for blocks of `blockLength` frames and processes one
        silent block of that length with every output channel and `midi`. */
    void processOneBlock (int blockLength, juce::MidiBuffer& midi)
    {
        processor.prepareToPlay (48000.0, blockLength);
        // The buffer gets every output channel, which is six for the default layout of three
        // stereo buses, and is cleared so the input is silence.
        buffer.setSize (processor.getTotalNumOutputChannels(), blockLength);
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    TestEffectProcessor processor;
    juce::AudioBuffer<float> buffer;
};

class PluginProcessorSlicing : public RecordingProcessorTest,
                               public ::testing::WithParamInterface<SlicingCase>
{
};

TEST_P (PluginProcessorSlicing, CutsAtNoteEventsAndEvery4096Frames)
{
    const auto& c = GetParam();
    juce::MidiBuffer midi;

    for (const auto& event : c.events)
        midi.addEvent (event.message, event.position);

    processOneBlock (c.blockLength, midi);

    // handledSlices holds one message list per slice, in order.
    ASSERT_EQ (processor.handledSlices.size(), c.slices.size());
    std::vector<std::pair<unsigned long, unsigned long>> expectedCalls, calls;

    for (size_t i = 0; i < c.slices.size(); ++i)
    {
        EXPECT_EQ (processor.handledSlices[i].size(), c.slices[i].messages) << "slice " << i;

        // Each expected slice is split into 4096-frame calls at rising offsets. For 0..10000 that
        // gives (4096, 0), (4096, 4096) and (1808, 8192) as frames and offset.
        for (auto offset = c.slices[i].start; offset < c.slices[i].end; offset += 4096)
            expectedCalls.emplace_back (std::min (4096ul, c.slices[i].end - offset), offset);
    }

    // Only bus 0 calls are compared, because the kernel is also called for each auxiliary bus.
    for (const auto& call : processor.kernel.calls)
        if (call.bus == 0)
            calls.emplace_back (call.frames, call.offset);

    EXPECT_EQ (calls, expectedCalls);
    EXPECT_EQ (processor.kernel.midiEvents.size(), c.events.size()) << "every message reaches the kernel";
    // The buffer is emptied even though messages came in, so nothing is passed back to the host.
    EXPECT_TRUE (midi.isEmpty()) << "the processor sends no MIDI";
}

// A controller at 100 does not cut, so that block stays one slice that handles it. A note at 5000
// in a 10000-frame block gives slices 0..5000 and 5000..10000, and each of them splits into calls
// of 4096 and 904 frames.
INSTANTIATE_TEST_SUITE_P (
    Blocks, PluginProcessorSlicing,
    ::testing::Values (
        SlicingCase{"NoEvents", 256, {}, {{0, 256, 0}}},
        SlicingCase{"NoteOnAtZeroStaysInTheFirstSlice", 256, {{0, noteOn (60)}}, {{0, 256, 1}}},
        SlicingCase{"TwoNotesAtOnePositionShareASlice", 256, {{64, noteOn (60)}, {64, noteOn (64)}}, {{0, 64, 0}, {64, 256, 2}}},
        SlicingCase{"ControllerIsHandledAtTheSliceStart", 256, {{100, controller (7)}}, {{0, 256, 1}}},
        SlicingCase{"SilentNoteOnCutsLikeANoteOff", 256, {{32, silentNoteOn (60)}, {200, noteOff (62)}}, {{0, 32, 0}, {32, 200, 1}, {200, 256, 1}}},
        SlicingCase{"LongBlockIsCutEvery4096Frames", 10000, {}, {{0, 10000, 0}}},
        SlicingCase{"LongSlicesAfterANoteAreCutToo", 10000, {{5000, noteOn (60)}}, {{0, 5000, 0}, {5000, 10000, 1}}}),
    [] (const auto& info)
    { return std::string (info.param.name); });

using EffectProcessorBuses = RecordingProcessorTest;

TEST_F (EffectProcessorBuses, EachSliceCallsTheKernelForBuses0To2WithTheHostChannels)
{
    juce::MidiBuffer midi;
    // A note at 40 in a 128-frame block gives two slices, 0..40 and 40..128. That makes six calls:
    // buses 0, 1 and 2 for each slice.
    midi.addEvent (noteOn (60), 40);
    processOneBlock (128, midi);
    ASSERT_EQ (buffer.getNumChannels(), 6);

    const auto& calls = processor.kernel.calls;
    ASSERT_EQ (calls.size(), 6u);

    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ (calls[i].bus, static_cast<long> (i % 3));
        EXPECT_EQ (calls[i].frames, i < 3 ? 40ul : 88ul);
        EXPECT_EQ (calls[i].offset, i < 3 ? 0ul : 40ul);
    }

    // In place: the main input and output are the same host channels; aux buses follow.
    const auto& call = calls.front();
    // The main input is the only input bus; the outputs are the main bus and two auxiliaries.
    ASSERT_EQ (call.inputs.size(), 1u);
    ASSERT_EQ (call.outputs.size(), 3u);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        // Input channel c and output bus b channel c point at host channels c and b * 2 + c, so
        // the input and the main output share memory.
        EXPECT_EQ (call.inputs[0][channel], buffer.getWritePointer (static_cast<int> (channel)));

        for (size_t bus = 0; bus < 3; ++bus)
            EXPECT_EQ (call.outputs[bus][channel], buffer.getWritePointer (static_cast<int> (bus * 2 + channel)));
    }
}

TEST_F (EffectProcessorBuses, DisabledAuxiliaryBusesGetNullChannelsAndAreStillProcessed)
{
    auto layout = processor.getBusesLayout();
    // Buses 1 and 2 are disabled, yet the kernel is still called for each of them, only with null
    // channel pointers.
    layout.outputBuses.getReference (1) = juce::AudioChannelSet::disabled();
    layout.outputBuses.getReference (2) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    juce::MidiBuffer midi;
    processOneBlock (64, midi);

    const auto& calls = processor.kernel.calls;
    ASSERT_EQ (calls.size(), 3u);

    for (size_t bus = 0; bus < 3; ++bus)
    {
        EXPECT_EQ (calls[bus].bus, static_cast<long> (bus));

        for (size_t channel = 0; channel < 2; ++channel)
            EXPECT_EQ (calls[bus].outputs[bus][channel] == nullptr, bus != 0) << "bus " << bus << " channel " << channel;
    }
}

TEST (PluginProcessorLayouts, MainOutputMonoOrStereoWithAnEqualInput)
{
    TestEffectProcessor processor;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    // Builds a layout from the given main input and main output plus a stereo and a quadraphonic
    // auxiliary output, so only the main pair varies.
    const auto supports = [&] (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output, stereo, juce::AudioChannelSet::quadraphonic());
        return processor.checkBusesLayoutSupported (layout);
    };

    // Mono-mono and stereo-stereo pass. A mono input with a stereo output fails, and so does
    // quadraphonic on the main buses.
    EXPECT_TRUE (supports (mono, mono));
    EXPECT_TRUE (supports (stereo, stereo));
    EXPECT_FALSE (supports (mono, stereo));
    EXPECT_FALSE (supports (juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic()));
}

TEST (PluginProcessorPrepare, InitialisesTheKernelWithTheMainOutputChannels)
{
    TestEffectProcessor processor;
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    // Mono main buses, so the kernel's channel count can be told apart from the stereo default.
    ASSERT_TRUE (processor.setBusesLayout (layout));

    processor.prepareToPlay (96000.0, 512);

    EXPECT_EQ (processor.kernel.getChannels(), 1);
    EXPECT_EQ (processor.kernel.getSampleRate(), 96000.0);
    // The ramp length the kernel holds after being prepared at 96 kHz with 512-frame blocks.
    EXPECT_EQ (processor.kernel.getRampFrames(), 1919u);
}
