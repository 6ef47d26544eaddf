/*
 * Helpers that let tests build and drive a WavoloEQProcessor as a host does. makeProcessor chooses
 * a bus layout and setParameter moves host parameters in their own units through the value tree
 * state. fillNoise feeds input, and isFinite and hasDenormals inspect the output afterwards.
 * TestPlayHead reports its public fields as the transport position, and setBusyModulation combines
 * several setParameter calls into one modulation setup.
 */
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <cmath>
#include <limits>

namespace ProcessorHarness
{
const char* nameOf (Layout layout)
{
    switch (layout)
    {
        case Layout::mono:
            return "Mono";
        case Layout::stereo:
            return "Stereo";
        case Layout::stereoWithoutAux:
            return "StereoWithoutAux";
    }

    // Reached only if layout holds a value outside the enumerators, since the switch returns for
    // each named one.
    return "";
}

std::unique_ptr<WavoloEQProcessor> makeProcessor (Layout layout)
{
    auto processor = std::make_unique<WavoloEQProcessor>();
    // The main input and output take the same set, and for stereoWithoutAux only the two auxiliary
    // outputs are disabled. So mono yields four mono buses and stereo four stereo buses.
    const auto set = layout == Layout::mono ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    const auto aux = layout == Layout::stereoWithoutAux ? juce::AudioChannelSet::disabled() : set;

    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (set);
    buses.outputBuses.add (set);
    // Two auxiliary output buses follow the main output, in the same order as the input and output
    // bus lists the processor reports.
    buses.outputBuses.add (aux);
    buses.outputBuses.add (aux);

    // A rejected layout yields nullptr rather than a processor with some other layout, so callers
    // must check the result.
    if (! processor->setBusesLayout (buses))
        return nullptr;

    return processor;
}

void setParameter (WavoloEQProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    // convertTo0to1 maps the value from the parameter's own units into the normalised range the
    // host interface takes. id must name a parameter of the tree, since the returned pointer is
    // used directly.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float level)
{
    // nextFloat lies in [0, 1), so nextFloat() * 2 - 1 is in [-1, 1) and each sample is in
    // [-level, level). With the default 0.5, a draw of 0.75 gives 0.25.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int frame = 0; frame < buffer.getNumSamples(); ++frame)
            buffer.setSample (channel, frame, level * (random.nextFloat() * 2.0f - 1.0f));
}

bool isFinite (const juce::AudioBuffer<float>& buffer, int frames)
{
    // Only the first frames samples of each channel are checked, so tests can test just the frames
    // a block wrote. frames must not exceed getNumSamples.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int frame = 0; frame < frames; ++frame)
            if (! std::isfinite (buffer.getSample (channel, frame)))
                return false;

    return true;
}

bool hasDenormals (const juce::AudioBuffer<float>& buffer, int frames)
{
    // Zero is not subnormal, so a silent buffer passes; only nonzero values below the smallest
    // normal float count.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int frame = 0; frame < frames; ++frame)
            if (std::fpclassify (buffer.getSample (channel, frame)) == FP_SUBNORMAL)
                return true;

    return false;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
{
    // Every field is copied on each call, so the reported position follows any change a test makes
    // between blocks.
    PositionInfo position;
    position.setBpm (bpm);
    position.setPpqPosition (ppq);
    position.setTimeInSamples (samples);
    position.setIsPlaying (playing);
    return position;
}

void setBusyModulation (WavoloEQProcessor& processor)
{
    setParameter (processor, "LFOAAmount", 100.0f);
    setParameter (processor, "LFOADestination", 2.0f); // LowFreq
    setParameter (processor, "LFOAFreeRate", 10.0f);
    // Type, destination and sync-rate values are choice indices in each parameter's own units, as
    // setParameter takes them.
    setParameter (processor, "LFOAType", 3.0f);
    setParameter (processor, "LFOBAmount", 100.0f);
    setParameter (processor, "LFOBDestination", 3.0f); // HighGain
    setParameter (processor, "LFOBSyncMode", 1.0f);
    setParameter (processor, "LFOBSyncRate", 17.0f);
    setParameter (processor, "EQGainLow", 24.0f);
}
} // namespace ProcessorHarness
