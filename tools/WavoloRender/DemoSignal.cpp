#include "tools/WavoloRender/DemoSignal.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double beatSeconds = 0.5; // 120 beats per minute

/** A kick: a sine falling from 120 Hz to 45 Hz with a 180 ms decay. */
double kick (double t)
{
    const auto phase = twoPi * (45.0 * t + 75.0 * 0.04 * (1.0 - std::exp (-t / 0.04)));
    return 0.55 * std::exp (-t / 0.18) * std::sin (phase);
}

/** A sawtooth from its phase (0..1) and phase increment, with the polyBLEP correction at the
    wrap so that it does not alias audibly. */
double saw (double phase, double increment)
{
    auto value = 2.0 * phase - 1.0;

    if (phase < increment)
    {
        const auto x = phase / increment;
        value -= x + x - x * x - 1.0;
    }
    else if (phase > 1.0 - increment)
    {
        const auto x = (phase - 1.0) / increment;
        value -= x * x + x + x + 1.0;
    }

    return value;
}
} // namespace

AudioClip DemoSignal::make()
{
    AudioClip clip;
    clip.sampleRate = sampleRate;
    const auto length = static_cast<int> (sampleRate * lengthSeconds);
    clip.samples.setSize (2, length);

    // A minor chord, each channel slightly detuned for width.
    const double chord[] = {110.0, 220.0, 261.63, 329.63};
    double phases[2][4] = {};
    uint32_t noiseState = 0x2545F491u;
    double previousNoise[2] = {0.0, 0.0};

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto inBeat = std::fmod (t, beatSeconds);
        const auto offBeat = std::fmod (t + beatSeconds * 0.5, beatSeconds);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto detune = channel == 0 ? 0.998 : 1.002;
            double pad = 0.0;

            for (int note = 0; note < 4; ++note)
            {
                auto& phase = phases[channel][note];
                const auto increment = chord[note] * detune / sampleRate;
                pad += saw (phase, increment);
                phase += increment;
                phase -= std::floor (phase);
            }

            // Xorshift noise, differentiated so that the hi-hat sits in the high band.
            noiseState ^= noiseState << 13;
            noiseState ^= noiseState >> 17;
            noiseState ^= noiseState << 5;
            const auto noise = static_cast<double> (noiseState) / 4294967295.0 * 2.0 - 1.0;
            const auto bright = noise - previousNoise[channel];
            previousNoise[channel] = noise;
            const auto hat = 0.12 * std::exp (-offBeat / 0.035) * bright;

            const auto swell = 0.5 + 0.5 * std::sin (twoPi * t / (8.0 * beatSeconds));
            const auto sample = kick (inBeat) + 0.035 * pad * (0.6 + 0.4 * swell) + hat;
            clip.samples.setSample (channel, i, static_cast<float> (sample));
        }
    }

    return clip;
}
