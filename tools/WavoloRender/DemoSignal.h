#pragma once

#include "tools/WavoloRender/AudioClip.h"

/** The built-in demo signal of wavolo-render: six seconds of a stereo groove at 48 kHz and
    120 beats per minute, synthesised so that nothing has to be downloaded. A kick on every beat
    fills the low band, a sustained chord the mid band and off-beat hi-hats the high band, so an
    equaliser move or an LFO on any band is easy to hear and to see in a plot. */
class DemoSignal
{
public:
    /** The demo's sample rate. */
    static constexpr double sampleRate = 48000.0;

    /** The demo's length in seconds. */
    static constexpr double lengthSeconds = 6.0;

    /** Synthesises the demo. Same result on every call. */
    static AudioClip make();
};
