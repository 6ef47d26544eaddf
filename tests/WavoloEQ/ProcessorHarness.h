#pragma once

#include "WavoloEQ/WavoloEQProcessor.h"

#include <memory>

/** Helpers for tests that drive the real WavoloEQProcessor as a host would. */
namespace ProcessorHarness
{
/** The bus layouts a host may choose. */
enum class Layout
{
    mono,            ///< every bus mono
    stereo,          ///< every bus stereo
    stereoWithoutAux ///< stereo main buses, both auxiliary outputs disabled
};

/** A test name for a layout. */
const char* nameOf (Layout layout);

/** A processor with the given bus layout, not yet prepared. */
std::unique_ptr<WavoloEQProcessor> makeProcessor (Layout layout);

/** Sets a host parameter to `value` in its own units, as host automation does, on the calling
    thread. */
void setParameter (WavoloEQProcessor& processor, const char* id, float value);

/** Fills every channel with white noise of the given peak level from `random`. */
void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float level = 0.5f);

/** Whether every sample of the first `frames` frames is finite. */
bool isFinite (const juce::AudioBuffer<float>& buffer, int frames);

/** Whether any sample of the first `frames` frames is subnormal. */
bool hasDenormals (const juce::AudioBuffer<float>& buffer, int frames);

/** A host transport whose fields a test sets freely; every field is reported. */
struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override;

    double bpm = 120.0;
    double ppq = 0.0;
    juce::int64 samples = 0;
    bool playing = true;
};

/** Modulation that keeps the crossovers, gains and second LFO moving: LFO A at its fastest free
    rate on the low crossover, LFO B synced on the high band's gain, both at full amount. */
void setBusyModulation (WavoloEQProcessor& processor);
} // namespace ProcessorHarness
