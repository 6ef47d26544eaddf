#pragma once

/** An on-screen keyboard that mirrors the notes and wheels a MidiProcessor sees. Calls arrive on
    the audio thread. */
class KeyboardListener
{
public:
    virtual ~KeyboardListener() = default;

    /** A note went down; fromKernel is true for notes the kernel emitted. */
    virtual void notePressed (int noteNumber, bool fromKernel) = 0;

    /** A note went up; fromKernel is true for notes the kernel emitted. */
    virtual void noteReleased (int noteNumber, bool fromKernel) = 0;

    /** The pitch wheel moved; value 0..1. */
    virtual void pitchWheelMoved (float value) = 0;

    /** The modulation wheel moved; value 0..1. */
    virtual void modulationWheelMoved (float value) = 0;
};
