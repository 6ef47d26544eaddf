/*
 * Decodes channel MIDI messages into the kernel's note list and per-channel expression arrays, and
 * tells subclasses of each change through empty virtual hooks. handleMIDIEvent splits the status
 * byte into type and channel, then hands notes and controllers to handleNoteOn and
 * handleController, which scale the 7-bit data to 0..1 or -1..1 before storing it. Note changes
 * only raise notesStateChanged; process then calls checkNotesStateUpdate and the per-channel hooks
 * once per block on bus 0 and clears the flag. The constructor points the note list at this
 * kernel's curve tensions, so changing those fields changes the pitch and value of later notes.
 */
#include "AudioStuff/Instrument/MidiKernel.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>

namespace
{
/** The upper nibble of the channel messages' status bytes. */
enum Status
{
    noteOffStatus = 0x80,
    noteOnStatus = 0x90,
    controlChangeStatus = 0xB0,
    channelPressureStatus = 0xD0,
    pitchBendStatus = 0xE0
};

/** The controller numbers handled: the mod wheel, the sustain pedal, MPE's timbre (74), the
    extra modulation (75) and the X and Y axes of an XY pad (113 and 114). */
enum Controller
{
    modWheelController = 1,
    sustainController = 64,
    timbreController = 74,
    extraModulationController = 75,
    xAxisController = 113,
    yAxisController = 114
};

/** The largest 7-bit data byte, and the middle one. */
constexpr float largestDataByte = 127.0f;
constexpr unsigned char middleDataByte = 64;

/** The pitch range of MPE member channels' pitch bend, in semitones either way. */
constexpr float memberPitchBendSemitones = 48.0f;

/** A 7-bit byte as -1..1 with 64 at 0: (v - 64) / 64 below 64, (v - 64) / 63 from 64 on. */
float bipolar (unsigned char v) noexcept
{
    const auto centred = static_cast<float> (v) - static_cast<float> (middleDataByte);
    // Examples: 0 gives -64/64 = -1, 64 gives 0, 127 gives 63/63 = 1; the two divisors let both
    // ends reach exactly -1 and 1.
    return v < middleDataByte ? centred / static_cast<float> (middleDataByte) : centred / (largestDataByte - static_cast<float> (middleDataByte));
}

float unipolar (unsigned char v) noexcept
{
    // 0 gives 0, 127 gives 1, 64 gives about 0.504.
    return static_cast<float> (v) / largestDataByte;
}
} // namespace

MidiKernel::MidiKernel()
{
    // The note list reads the tensions through these pointers at each addNote, so it sees later
    // changes without being told; the pointers are to members, so they hold only while this kernel
    // lives.
    notesState.pitchCurve = &pitchCurveTension;
    notesState.valueCurve = &valueCurveTension;
}

//==============================================================================
void MidiKernel::handleMIDIEvent (unsigned char* message, long long eventTime, long long)
{
    if (! acceptsMidi())
        return;

    const auto status = message[0];
    // A first byte below 0x80 is a data byte, not a status, so the message is dropped.
    if (status < 0x80)
        return;

    // Example: 0x93 gives type 0x90 (note on) and channel 3.
    const auto type = status & 0xF0;
    const auto channel = static_cast<unsigned> (status & 0x0F);

    switch (type)
    {
        case noteOffStatus:
            if (message[1] >= 0x80 || message[2] >= 0x80)
                return;
            // With the pedal down this only marks the note; it goes when the pedal is released.
            notesState.removeNote (message[1], false);
            didRemoveNote (eventTime);
            notesStateChanged = true;
            // The release velocity is stored per channel, as 0..1, after the note has been
            // handled.
            noteOffVelocity[channel] = unipolar (message[2]);
            updateNoteOffVelocity();
            return;

        case noteOnStatus:
            // A data byte at or above 0x80 is malformed, so the whole message is dropped.
            if (message[1] >= 0x80 || message[2] >= 0x80)
                return;
            handleNoteOn (channel, message[1], message[2], eventTime);
            return;

        case controlChangeStatus:
            handleController (channel, message[1], message[2]);
            return;

        case channelPressureStatus:
        {
            const auto pressure = unipolar (message[1]);
            // Squared, so light pressure changes little: 64 gives about 0.254, 127 gives 1.
            channelPressure[channel] = pressure * pressure;
            updateChannelPressureState();
            return;
        }

        case pitchBendStatus:
            if (channel == 0)
            {
                // Channel 0 uses only the high byte.
                pitchBend = bipolar (message[2]);
                updatePitchBendState();
            }
            else
            {
                // MPE member channels: 14 bits over +-48 semitones.
                const auto position = static_cast<float> (message[2] * 128 + message[1]) * (1.0f / 16384.0f);
                // Example: LSB 0 and MSB 64 give 8192/16384 = 0.5, so 0 semitones; LSB 0 and MSB 0
                // give -48; the top value 16383 gives just under +48.
                channelPitchBend[channel] = (position - 0.5f) * 2.0f * memberPitchBendSemitones;
                updateChannelPitchBendState();
            }
            return;

        default: // 0xA0 polyphonic pressure, 0xC0 program change and 0xF0 system messages are ignored.
            return;
    }
}

void MidiKernel::handleNoteOn (unsigned channel, unsigned char note, unsigned char velocity, long long eventTime)
{
    // A new note restarts the channel's expression: extra modulation and release velocity go to 0,
    // and the hooks report it.
    extraModulation[channel] = 0.0f;
    updateChannelExtraModulationState();
    noteOffVelocity[channel] = 0.0f;
    updateNoteOffVelocity();
    // The channel's last CC 74 becomes the zero point for MPE timbre, so timbre afterwards
    // measures movement from where the controller stood at note-on.
    timbreReference[channel] = controller74[channel];
    if (mpeEnabled)
        timbre[channel] = 0.0f;
    updateMPETimbreState();

    // Velocity 0 is a note-off written as a note-on.
    if (velocity > 0)
    {
        auto bent = static_cast<float> (velocity);
        // Example with k = 0.5 and velocity 64: x ≈ 0.504, bent = 127 · 0.504 · 0.5 / (1.5 −
        // 0.504) ≈ 32.1, stored as 32. Velocity 127 stays 127 for any k, since x = 1 makes both
        // numerator and denominator (1 − k).
        if (const auto k = velocityCurveTension; k != 0.0f)
        {
            const auto x = unipolar (velocity);
            bent = largestDataByte * x * (1.0f - k) / (1.0f + k - 2.0f * k * x);
        }
        // Kept at 1 or more, so a steep curve never turns a played note into velocity 0; tag 0
        // marks notes from MIDI.
        notesState.addNote (note, static_cast<unsigned> (std::max (bent, 1.0f)), channel, 0);
        didAddNote (eventTime);
    }
    else
    {
        notesState.removeNote (note, false);
        didRemoveNote (eventTime);
    }

    notesStateChanged = true;
}

void MidiKernel::handleController (unsigned channel, unsigned char controller, unsigned char value)
{
    switch (controller)
    {
        case modWheelController:
            modWheel = unipolar (value);
            updateModWheelState();
            return;

        case sustainController:
            // Values 64..127 press the pedal (64/127 ≈ 0.504), 0..63 release it.
            notesState.setSustainState (unipolar (value) > 0.5f);
            notesStateChanged = true;
            return;

        case timbreController:
            controller74[channel] = unipolar (value);
            // In MPE mode timbre is twice the movement since note-on, clamped to -1..1 (reference
            // 0.5 and value 127 give 1); otherwise it is the plain 0..1 value.
            timbre[channel] = mpeEnabled ? std::clamp (2.0f * (unipolar (value) - timbreReference[channel]), -1.0f, 1.0f)
                                         : std::clamp (unipolar (value), 0.0f, 1.0f);
            updateMPETimbreState();
            return;

        case extraModulationController:
            // CC 75 on a channel with no sounding note is ignored, and the next note-on resets it
            // to 0.
            if (notesState.hasNotesForChannel (channel))
            {
                extraModulation[channel] = bipolar (value);
                updateChannelExtraModulationState();
            }
            return;

        case xAxisController:
            xAxis = bipolar (value);
            updateXAxisState();
            return;

        case yAxisController:
            yAxis = bipolar (value);
            updateYAxisState();
            return;

        default:
            return;
    }
}

void MidiKernel::setup()
{
    if (! acceptsMidi())
        return;

    // Goes through removeAll, so the pedal is released too.
    notesState.removeAll();
    notesStateChanged = true;
}

void MidiKernel::midiPanic()
{
    if (! acceptsMidi())
        return;

    notesState.removeAll();
    notesStateChanged = true;
    clear();
}

void MidiKernel::process (unsigned long frames, unsigned long offset, long bus)
{
    DSPKernel::process (frames, offset, bus);

    if (outputBuffers != nullptr)
    {
        // Clears only this block's frames, starting at offset, on at most BufferList::maxChannels
        // channels; a negative channel count clears none.
        const auto count = std::min<std::size_t> (static_cast<std::size_t> (std::max (channels, 0)), BufferList::maxChannels);
        for (std::size_t c = 0; c < count; ++c)
            if (auto* channelData = (*outputBuffers)[c])
                SignalProcessing::clear (channelData + offset, frames);
    }

    // Only bus 0 reports, so the hooks run at most once per block however many buses are
    // processed, and an unchanged block skips them.
    if (bus == 0 && acceptsMidi() && notesStateChanged)
    {
        checkNotesStateUpdate();
        updateChannelPitchBendState();
        updateChannelPressureState();
        updateMPETimbreState();
        notesStateChanged = false;
    }
}

//==============================================================================
void MidiKernel::didAddNote (long long) {}
void MidiKernel::didRemoveNote (long long) {}
void MidiKernel::updateNoteOffVelocity() {}
void MidiKernel::updatePitchBendState() {}
void MidiKernel::updateChannelPitchBendState() {}
void MidiKernel::updateMPETimbreState() {}
void MidiKernel::updateChannelPressureState() {}
void MidiKernel::updateChannelExtraModulationState() {}
void MidiKernel::updateModWheelState() {}
void MidiKernel::updateXAxisState() {}
void MidiKernel::updateYAxisState() {}
void MidiKernel::checkNotesStateUpdate() {}

// Overriding this to return false makes handleMIDIEvent, setup, midiPanic and the reporting step
// of process do nothing.
bool MidiKernel::acceptsMidi()
{
    return true;
}
