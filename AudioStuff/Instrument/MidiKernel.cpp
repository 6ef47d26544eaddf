#include "AudioStuff/Instrument/MidiKernel.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>

namespace
{
/** A 7-bit byte as -1..1 with 64 at 0: (v - 64) / 64 below 64, (v - 64) / 63 from 64 on. */
float bipolar (unsigned char v) noexcept
{
    const auto centred = static_cast<float> (v) - 64.0f;
    return v < 64 ? centred / 64.0f : centred / 63.0f;
}

float unipolar (unsigned char v) noexcept
{
    return static_cast<float> (v) / 127.0f;
}
} // namespace

MidiKernel::MidiKernel()
{
    notesState.pitchCurve = &pitchCurveTension;
    notesState.valueCurve = &valueCurveTension;
}

//==============================================================================
void MidiKernel::handleMIDIEvent (unsigned char* message, long long eventTime, long long)
{
    if (! acceptsMidi())
        return;

    const auto status = message[0];
    if (status < 0x80)
        return;

    const auto type = status & 0xF0;
    const auto channel = static_cast<unsigned> (status & 0x0F);

    switch (type)
    {
        case 0x80:
            if (message[1] >= 0x80 || message[2] >= 0x80)
                return;
            notesState.removeNote (message[1], false);
            didRemoveNote (eventTime);
            notesStateChanged = true;
            noteOffVelocity[channel] = unipolar (message[2]);
            updateNoteOffVelocity();
            return;

        case 0x90:
            if (message[1] >= 0x80 || message[2] >= 0x80)
                return;
            handleNoteOn (channel, message[1], message[2], eventTime);
            return;

        case 0xB0:
            handleController (channel, message[1], message[2]);
            return;

        case 0xD0:
        {
            const auto pressure = unipolar (message[1]);
            channelPressure[channel] = pressure * pressure;
            updateChannelPressureState();
            return;
        }

        case 0xE0:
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
                channelPitchBend[channel] = (position - 0.5f) * 2.0f * 48.0f;
                updateChannelPitchBendState();
            }
            return;

        default: // 0xA0 polyphonic pressure, 0xC0 program change and 0xF0 system messages are ignored.
            return;
    }
}

void MidiKernel::handleNoteOn (unsigned channel, unsigned char note, unsigned char velocity, long long eventTime)
{
    extraModulation[channel] = 0.0f;
    updateChannelExtraModulationState();
    noteOffVelocity[channel] = 0.0f;
    updateNoteOffVelocity();
    timbreReference[channel] = controller74[channel];
    if (mpeEnabled)
        timbre[channel] = 0.0f;
    updateMPETimbreState();

    if (velocity > 0)
    {
        auto bent = static_cast<float> (velocity);
        if (const auto k = velocityCurveTension; k != 0.0f)
        {
            const auto x = unipolar (velocity);
            bent = 127.0f * x * (1.0f - k) / (1.0f + k - 2.0f * k * x);
        }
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
        case 1:
            modWheel = unipolar (value);
            updateModWheelState();
            return;

        case 64:
            notesState.setSustainState (unipolar (value) > 0.5f);
            notesStateChanged = true;
            return;

        case 74:
            controller74[channel] = unipolar (value);
            timbre[channel] = mpeEnabled ? std::clamp (2.0f * (unipolar (value) - timbreReference[channel]), -1.0f, 1.0f)
                                         : std::clamp (unipolar (value), 0.0f, 1.0f);
            updateMPETimbreState();
            return;

        case 75:
            if (notesState.hasNotesForChannel (channel))
            {
                extraModulation[channel] = bipolar (value);
                updateChannelExtraModulationState();
            }
            return;

        case 113:
            xAxis = bipolar (value);
            updateXAxisState();
            return;

        case 114:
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
        const auto count = std::min<std::size_t> (static_cast<std::size_t> (std::max (channels, 0)), BufferList::maxChannels);
        for (std::size_t c = 0; c < count; ++c)
            if (auto* channelData = (*outputBuffers)[c])
                SignalProcessing::clear (channelData + offset, frames);
    }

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

bool MidiKernel::acceptsMidi()
{
    return true;
}
