#include "JUCEui/Processors/HostParameterFactory.h"

#include <cmath>

namespace
{
/** Rounds half away from zero to a multiple of the normalised step. */
float roundToStep (float normalised)
{
    return std::round (normalised / HostParameterFactory::normalisedStep) * HostParameterFactory::normalisedStep;
}

float applyCurve (CurveFunction curve, float min, float max, float value)
{
    curve (min, max, &value, 1);
    return value;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout HostParameterFactory::createLayout (const ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto* parameter : list.getDSPParameters())
        layout.add (createParameter (*parameter));

    return layout;
}

std::unique_ptr<juce::RangedAudioParameter> HostParameterFactory::createParameter (const Parameter& parameter)
{
    const juce::ParameterID id{parameter.name.c_str(), 1};
    const juce::String name (parameter.name);

    if (parameter.unit == ParameterUnit::Integer)
    {
        auto toText = [&parameter] (int value, int)
        {
            if (parameter.stringFunction != nullptr)
                return juce::String (parameter.stringFunction (value));

            return juce::String (parameter.stringFromValue (static_cast<float> (value)));
        };

        return std::make_unique<juce::AudioParameterInt> (id, name, static_cast<int> (parameter.min), static_cast<int> (parameter.max),
                                                          static_cast<int> (parameter.defaultValue),
                                                          juce::AudioParameterIntAttributes().withStringFromValueFunction (toText));
    }

    if (parameter.unit == ParameterUnit::OnOff)
        return std::make_unique<juce::AudioParameterBool> (id, name, parameter.defaultValue != 0.0f);

    auto toText = [&parameter] (float value, int)
    { return juce::String (parameter.stringFromValue (value)); };
    const auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText);

    if (parameter.fromNormalised != nullptr && parameter.toNormalised != nullptr)
    {
        const auto fromNormalised = parameter.fromNormalised;
        const auto toNormalised = parameter.toNormalised;
        const juce::NormalisableRange<float> range (
            parameter.min,
            parameter.max,
            [fromNormalised] (float min, float max, float normalised)
            { return applyCurve (fromNormalised, min, max, roundToStep (normalised)); },
            [toNormalised] (float min, float max, float value)
            { return roundToStep (applyCurve (toNormalised, min, max, value)); });

        return std::make_unique<juce::AudioParameterFloat> (id, name, range, parameter.defaultValue, attributes);
    }

    return std::make_unique<juce::AudioParameterFloat> (id, name, juce::NormalisableRange<float> (parameter.min, parameter.max, 0.0f, 1.0f), parameter.defaultValue, attributes);
}
