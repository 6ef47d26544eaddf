/*
 * Tests MidiKernel's MIDI handling through RecordingKernel, which logs each hook call by name in
 * order. A parameterized table sends one three-byte message per case, compares the exact hook
 * sequence and then runs the case's own state check. Separate tests cover not accepting MIDI,
 * zero-velocity note-ons, sustain, repeated notes, velocity and pitch curves, MPE expression,
 * panic and setup, and how process reports note changes and clears outputs.
 */
#include "AudioStuff/Instrument/MidiKernel.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

namespace
{
/** A MIDI kernel that records which hooks ran. */
class RecordingKernel : public MidiKernel
{
public:
    // With accepting false, acceptsMidi reports false; the IgnoresEverything test expects no hook
    // and no state change from messages, setup, panic, init or process.
    explicit RecordingKernel (bool accepting = true)
        : accepting (accepting)
    {
        // A one-parameter list, enough to satisfy the kernel base, whose parameter no test reads.
        class List : public ParameterList
        {
        public:
            List()
                : ParameterList (1)
            {
                addTemplate (0, "Gain", ParameterTemplates().gain, 0.0f);
            }
            std::vector<uint64_t> getFavourites() const override { return {}; }
        };
        allocParameters (std::make_unique<List>());
        initParameters();
    }

    // Wraps the three bytes in one message, so every send is one complete channel message.
    void send (unsigned char status, unsigned char d1, unsigned char d2)
    {
        unsigned char message[] = {status, d1, d2};
        handleMIDIEvent (message, 0, 0);
    }

    void clear() override { hooks.push_back ("clear"); }
    void updateParameter (unsigned long, float) override {}
    void didAddNote (long long) override { hooks.push_back ("didAddNote"); }
    void didRemoveNote (long long) override { hooks.push_back ("didRemoveNote"); }
    void updateNoteOffVelocity() override { hooks.push_back ("noteOffVelocity"); }
    void updatePitchBendState() override { hooks.push_back ("pitchBend"); }
    void updateChannelPitchBendState() override { hooks.push_back ("channelPitchBend"); }
    void updateMPETimbreState() override { hooks.push_back ("timbre"); }
    void updateChannelPressureState() override { hooks.push_back ("channelPressure"); }
    void updateChannelExtraModulationState() override { hooks.push_back ("extraModulation"); }
    void updateModWheelState() override { hooks.push_back ("modWheel"); }
    void updateXAxisState() override { hooks.push_back ("xAxis"); }
    void updateYAxisState() override { hooks.push_back ("yAxis"); }
    void checkNotesStateUpdate() override { hooks.push_back ("checkNotes"); }
    bool acceptsMidi() override { return accepting; }

    bool accepting;
    // Records names in call order; tests compare the whole vector, so both order and count matter.
    std::vector<std::string> hooks;
};

using Hooks = std::vector<std::string>;
} // namespace

//==============================================================================
struct MessageCase
{
    const char* label;
    unsigned char status, d1, d2;
    Hooks hooks;
    // Runs after the hook sequence has been compared, against the kernel in its final state.
    std::function<void (const RecordingKernel&)> check;
};

/** Names the case in test output. */
inline void PrintTo (const MessageCase& c, std::ostream* os)
{
    *os << c.label;
}

class MidiMessages : public ::testing::TestWithParam<MessageCase>
{
};

// Each case starts from a fresh kernel, so no state carries over from one message to the next.
TEST_P (MidiMessages, UpdateTheirStateAndCallTheirHook)
{
    const auto& c = GetParam();
    RecordingKernel kernel;
    kernel.send (c.status, c.d1, c.d2);
    EXPECT_EQ (kernel.hooks, c.hooks);
    c.check (kernel);
}

// The name generator uses each label, so labels must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P (
    Table, MidiMessages,
    ::testing::Values (
        MessageCase{"NoteOn", 0x92, 60, 100, {"extraModulation", "noteOffVelocity", "timbre", "didAddNote"}, [] (const RecordingKernel& k)
                    {
            // Status 0x92 is a note-on with 2 in its low nibble, hence channel 2.
            ASSERT_EQ (k.notesState.notes.size(), 1u);
            EXPECT_EQ (k.notesState.notes[0].note, 60u);
            EXPECT_EQ (k.notesState.notes[0].velocity, 100u);
            EXPECT_EQ (k.notesState.notes[0].channel, 2u);
            EXPECT_EQ (k.notesState.notes[0].pitch, 0.0f);
            EXPECT_TRUE (k.notesStateChanged); }},
        MessageCase{"NoteOff", 0x83, 60, 127, {"didRemoveNote", "noteOffVelocity"}, [] (const RecordingKernel& k)
                    {
            // Status 0x83 puts the note-off on channel 3, and its velocity of 127 maps to 1.
            EXPECT_EQ (k.noteOffVelocity[3], 1.0f);
            EXPECT_TRUE (k.notesStateChanged); }},
        MessageCase{"MalformedNote", 0x90, 0x80, 100, {}, [] (const RecordingKernel& k)
                    { EXPECT_TRUE (k.notesState.notes.empty()); }},
        MessageCase{"ModWheel", 0xB0, 1, 127, {"modWheel"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.modWheel, 1.0f); }},
        MessageCase{"Timbre", 0xB2, 74, 127, {"timbre"}, [] (const RecordingKernel& k)
                    {
            // Controller 74 at 127 on channel 2 sets both the raw controller and the timbre to 1.
            EXPECT_EQ (k.controller74[2], 1.0f);
            EXPECT_EQ (k.timbre[2], 1.0f); }},
        MessageCase{"ExtraModulationWithoutNotes", 0xB0, 75, 0, {}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.extraModulation[0], 0.0f); }},
        MessageCase{"XAxis", 0xB0, 113, 0, {"xAxis"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.xAxis, -1.0f); }},
        MessageCase{"YAxis", 0xB0, 114, 127, {"yAxis"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.yAxis, 1.0f); }},
        MessageCase{"OtherController", 0xB0, 7, 100, {}, [] (const RecordingKernel&) {}},
        MessageCase{"ChannelPressure", 0xD1, 127, 0, {"channelPressure"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.channelPressure[1], 1.0f); }},
        MessageCase{"PitchBendChannel0", 0xE0, 127, 0, {"pitchBend"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.pitchBend, -1.0f); }},
        MessageCase{"PitchBendMemberChannel", 0xE3, 0, 64, {"channelPitchBend"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.channelPitchBend[3], 0.0f); }},
        MessageCase{"PitchBendMemberChannelTop", 0xE3, 0, 0, {"channelPitchBend"}, [] (const RecordingKernel& k)
                    { EXPECT_EQ (k.channelPitchBend[3], -48.0f); }},
        MessageCase{"PolyPressureIgnored", 0xA0, 60, 100, {}, [] (const RecordingKernel&) {}},
        MessageCase{"ProgramChangeIgnored", 0xC0, 5, 0, {}, [] (const RecordingKernel&) {}},
        MessageCase{"SystemIgnored", 0xF0, 1, 2, {}, [] (const RecordingKernel&) {}},
        MessageCase{"DataByteIgnored", 0x40, 1, 2, {}, [] (const RecordingKernel&) {}}),
    [] (const auto& info)
    { return std::string (info.param.label); });

//==============================================================================
TEST (MidiKernel, IgnoresEverythingWhenItDoesNotAcceptMidi)
{
    RecordingKernel kernel (false);
    const RecordingKernel untouched (false);
    for (unsigned char status : {0x90, 0x80, 0xB0, 0xD0, 0xE0, 0xE5})
        for (unsigned char d1 : {1, 60, 64, 74, 75, 113, 114})
            kernel.send (status, d1, 100);
    kernel.setup();
    kernel.midiPanic();
    kernel.init (2, 44100.0);
    kernel.process (16, 0, 0);

    EXPECT_TRUE (kernel.hooks.empty());
    EXPECT_TRUE (kernel.notesState.notes.empty());
    EXPECT_FALSE (kernel.notesStateChanged);
    EXPECT_EQ (kernel.pitchBend, 0.0f);
    EXPECT_EQ (kernel.modWheel, 0.0f);
    EXPECT_EQ (kernel.xAxis, 0.0f);
    for (int c = 0; c < MidiKernel::midiChannels; ++c)
    {
        EXPECT_EQ (kernel.channelPressure[c], 0.0f);
        EXPECT_EQ (kernel.channelPitchBend[c], 0.0f);
        EXPECT_EQ (kernel.controller74[c], 0.0f);
        EXPECT_EQ (kernel.noteOffVelocity[c], 0.0f);
    }
}

// The second message has the same status but velocity 0, so it must remove the note held by the
// first.
TEST (MidiKernel, NoteOnWithVelocityZeroIsANoteOff)
{
    RecordingKernel kernel;
    kernel.send (0x90, 64, 90);
    kernel.send (0x90, 64, 0);
    EXPECT_TRUE (kernel.notesState.notes.empty());
    EXPECT_EQ (kernel.hooks.back(), "didRemoveNote");
    // lastNote still names 64 after the note is gone.
    EXPECT_EQ (kernel.notesState.lastNote, 64u);
}

// Controller 64 at 127 holds the pedal down, so the note-off of 60 only marks it; lifting the
// pedal with 0 drops it, leaving 62.
TEST (MidiKernel, SustainKeepsReleasedNotesUntilThePedalLifts)
{
    RecordingKernel kernel;
    kernel.send (0x90, 60, 100);
    kernel.send (0x90, 62, 100);
    kernel.send (0xB0, 64, 127);
    kernel.send (0x80, 60, 0);
    ASSERT_EQ (kernel.notesState.notes.size(), 2u);
    EXPECT_TRUE (kernel.notesState.notes[0].releasedWhileSustained);

    kernel.send (0xB0, 64, 0);
    ASSERT_EQ (kernel.notesState.notes.size(), 1u);
    EXPECT_EQ (kernel.notesState.notes[0].note, 62u);
    EXPECT_EQ (kernel.notesState.heldNotes.count (60), 0u);
}

// The second note-on of 60 leaves one entry carrying the new velocity and a larger id.
TEST (MidiKernel, ARepeatedNoteReplacesTheOlderEntry)
{
    RecordingKernel kernel;
    kernel.send (0x90, 60, 100);
    const auto firstId = kernel.notesState.notes[0].id;
    kernel.send (0x90, 60, 50);
    ASSERT_EQ (kernel.notesState.notes.size(), 1u);
    EXPECT_EQ (kernel.notesState.notes[0].velocity, 50u);
    EXPECT_GT (kernel.notesState.notes[0].id, firstId);
}

// With both tensions at 0.5 and x = 64 / 127, the numerator is 64 × 0.5 = 32 and the denominator
// 1.5 − 0.504 = 0.996, giving about 32.1, so 32. For p = 1 the pitch is 0.5 / 0.5 = 1.
TEST (MidiKernel, CurvesBendVelocityAndPitch)
{
    RecordingKernel kernel;
    kernel.velocityCurveTension = 0.5f;
    kernel.pitchCurveTension = 0.5f;
    kernel.send (0x90, 120, 64);
    ASSERT_EQ (kernel.notesState.notes.size(), 1u);
    // 127 x (1 - k) / (1 + k - 2 k x) with x = 64 / 127, and (p - p k) / (1 + k - 2 k |p|) with p = 1.
    EXPECT_EQ (kernel.notesState.notes[0].velocity, 32u);
    EXPECT_FLOAT_EQ (kernel.notesState.notes[0].pitch, 1.0f);

    // Velocity 1 gives 0.5 / 1.49, about 0.34, below 1. The expected −0.25 is what the pitch curve
    // makes of p = −0.5: −0.25 / (1.5 − 0.5).
    kernel.send (0x90, 30, 1);
    EXPECT_EQ (kernel.notesState.notes[1].velocity, 1u); // raised to at least 1
    EXPECT_FLOAT_EQ (kernel.notesState.notes[1].pitch, -0.25f / 1.0f);
}

// With mpeEnabled on, controller 74 at 127 on channel 4 before the note-on becomes the reference,
// so timbre reads 0, and dropping the controller to 0 reads −1.
TEST (MidiKernel, ExpressionFollowsTheChannelsNotesAndMPE)
{
    RecordingKernel kernel;
    kernel.mpeEnabled = true;
    kernel.send (0xB4, 74, 127);
    kernel.send (0x94, 60, 100); // takes controller 74 as the timbre reference
    EXPECT_EQ (kernel.timbre[4], 0.0f);
    kernel.send (0xB4, 74, 0);
    EXPECT_EQ (kernel.timbre[4], -1.0f);
    // Controller 75 on a channel with a note sets extraModulation; the ExtraModulationWithoutNotes
    // case shows it is left at 0 with no notes.
    kernel.send (0xB4, 75, 127);
    EXPECT_EQ (kernel.extraModulation[4], 1.0f);
}

// Panic empties the list and ends with the clear hook; setup empties it too and marks
// notesStateChanged.
TEST (MidiKernel, PanicAndSetupEmptyTheNoteList)
{
    RecordingKernel kernel;
    kernel.send (0x90, 60, 100);
    kernel.midiPanic();
    EXPECT_TRUE (kernel.notesState.notes.empty());
    EXPECT_EQ (kernel.hooks.back(), "clear");

    kernel.send (0x90, 60, 100);
    kernel.setup();
    EXPECT_TRUE (kernel.notesState.notes.empty());
    EXPECT_TRUE (kernel.notesStateChanged);
}

// Calls to process take frames, offset and bus. Bus 1 runs no hooks. On bus 0 the pending note
// change brings checkNotes and three state hooks, once only, since the next block adds none.
TEST (MidiKernel, ProcessReportsNoteChangesOncePerBlockAndClearsTheOutputs)
{
    RecordingKernel kernel;
    kernel.init (2, 44100.0);
    float left[8], right[8];
    std::fill (std::begin (left), std::end (left), 1.0f);
    std::fill (std::begin (right), std::end (right), 1.0f);
    BufferList outputs;
    outputs[0] = left;
    outputs[1] = right;
    kernel.setBuffers (&outputs);

    kernel.send (0x90, 60, 100);
    kernel.hooks.clear();
    kernel.process (4, 2, 1);
    EXPECT_TRUE (kernel.hooks.empty());
    kernel.process (4, 2, 0);
    EXPECT_EQ (kernel.hooks, (Hooks{"checkNotes", "channelPitchBend", "channelPressure", "timbre"}));
    kernel.process (4, 2, 0);
    EXPECT_EQ (kernel.hooks.size(), 4u);

    // Four frames from offset 2 are zeroed, indices 2 through 5, and the frames outside stay at 1.
    EXPECT_EQ (std::vector<float> (left, left + 8), (std::vector<float>{1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ (right[5], 0.0f);
}
