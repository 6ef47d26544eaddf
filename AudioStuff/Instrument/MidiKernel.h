#pragma once

#include "AudioStuff/Common/DSPKernel.h"
#include "AudioStuff/Common/Math/Accelerate/BufferList.h"
#include "AudioStuff/Instrument/NotesState.h"

/** A kernel with MIDI input: channel messages become a list of sounding notes, per-channel
    expression values and a few global controllers, and each change is reported through a virtual
    hook. Everything is gated by acceptsMidi(); an effect kernel that returns false ignores MIDI
    entirely. Audio thread. */
class MidiKernel : public DSPKernel
{
public:
    /** Straight curves, MPE off, every controller at 0. */
    MidiKernel();

    //==============================================================================
    /** Handles one channel message: status byte, then two data bytes (see the table in the
        implementation). Nothing happens unless acceptsMidi(). */
    void handleMIDIEvent (unsigned char* message, long long eventTime, long long sampleOffset) override;

    /** Removes every note when acceptsMidi(). */
    void setup() override;

    /** Removes every note and clears the signal state when acceptsMidi(). */
    void midiPanic() override;

    /** The kernel-base step; then clears the instrument's output channels when set; then, on bus 0,
        reports a changed note state through the hooks once per block. */
    void process (unsigned long frames, unsigned long offset, long bus) override;

    /** Stores the instrument's output channel pointers (borrowed; null for none). */
    void setBuffers (BufferList* outputs) noexcept { outputBuffers = outputs; }

    /** Marks the note state changed, so the next block reports it. */
    void updateNotesState() noexcept { notesStateChanged = true; }

    //==============================================================================
    // Hooks for instrument kernels; all empty here.
    virtual void didAddNote (long long eventTime);
    virtual void didRemoveNote (long long eventTime);
    virtual void updateNoteOffVelocity();
    virtual void updatePitchBendState();
    virtual void updateChannelPitchBendState();
    virtual void updateMPETimbreState();
    virtual void updateChannelPressureState();
    virtual void updateChannelExtraModulationState();
    virtual void updateModWheelState();
    virtual void updateXAxisState();
    virtual void updateYAxisState();
    virtual void checkNotesStateUpdate();

    /** Whether this kernel takes MIDI at all; true here. */
    virtual bool acceptsMidi();

    //==============================================================================
    static constexpr int midiChannels = 16;

    NotesState notesState;
    BufferList* outputBuffers = nullptr;

    /** Channel 0's pitch bend, -1..1. */
    float pitchBend = 0.0f;
    float modWheel = 0.0f;
    float xAxis = 0.0f;
    float yAxis = 0.0f;
    bool notesStateChanged = false;

    float noteOffVelocity[midiChannels] = {};
    /** Pitch bend of the MPE member channels, in semitones (+-48). */
    float channelPitchBend[midiChannels] = {};
    float channelPressure[midiChannels] = {};
    float timbre[midiChannels] = {};
    float extraModulation[midiChannels] = {};
    float timbreReference[midiChannels] = {};
    float controller74[midiChannels] = {};

    float pitchCurveTension = 0.0f;
    float velocityCurveTension = 0.0f;
    float valueCurveTension = 0.0f;
    bool mpeEnabled = false;

private:
    void handleNoteOn (unsigned channel, unsigned char note, unsigned char velocity, long long eventTime);
    void handleController (unsigned channel, unsigned char controller, unsigned char value);
};
