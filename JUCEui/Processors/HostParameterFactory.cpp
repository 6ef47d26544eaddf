#include "JUCEui/Processors/HostParameterFactory.h"

#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/Parameters/ExactParameterMapping.h"
#include "JUCEui/Preset/TextRules.h"

namespace
{
/** An int parameter that says it is discrete, so that wrappers publish its steps as a list of
    named values (the LV2 wrapper writes them as scale points). */
class DiscreteIntParameter final : public juce::AudioParameterInt
{
public:
    using juce::AudioParameterInt::AudioParameterInt;

    bool isDiscrete() const override { return true; }
};

/** The whole number whose text is `text` in any letter case, else the number `text` spells. */
int intFromText (const Parameter& parameter, const juce::String& text)
{
    const auto trimmed = text.trim();
    for (auto value = static_cast<int> (parameter.min); static_cast<float> (value) <= parameter.max; ++value)
        if (TextRules::sameName (trimmed, juce::String (parameter.stringFromValue (static_cast<float> (value)))))
            return value;

    return trimmed.getIntValue();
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
    const juce::String name (parameter.getReadableName());

    if (parameter.unit == ParameterUnit::Integer)
    {
        auto toText = [&parameter] (int value, int)
        { return juce::String (parameter.stringFromValue (static_cast<float> (value))); };
        auto fromText = [&parameter] (const juce::String& text)
        { return intFromText (parameter, text); };

        return std::make_unique<DiscreteIntParameter> (id, name, static_cast<int> (parameter.min), static_cast<int> (parameter.max),
                                                       static_cast<int> (parameter.defaultValue),
                                                       juce::AudioParameterIntAttributes().withStringFromValueFunction (toText).withValueFromStringFunction (fromText));
    }

    if (parameter.unit == ParameterUnit::OnOff)
        return std::make_unique<juce::AudioParameterBool> (id, name, parameter.defaultValue != 0.0f);

    auto toText = [&parameter] (float value, int)
    { return juce::String (parameter.stringFromValue (value)); };
    // The number a host's text field starts with ("-3.5 dB"), with a point or, as people in
    // decimal-comma countries type it, a comma ("-3,5"); 0 when it starts with none.
    auto fromText = [] (const juce::String& text)
    { return static_cast<float> (NumberText::read (NumberText::trimmed (text.toStdString())).value); };
    const auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText).withValueFromStringFunction (fromText);

    const ExactParameterMapping mapping (parameter);
    const juce::NormalisableRange<float> range (
        parameter.min,
        parameter.max,
        [mapping] (float, float, float normalised)
        { return mapping.fromNormalised (normalised); },
        [mapping] (float, float, float value)
        { return mapping.toNormalised (value); });

    return std::make_unique<juce::AudioParameterFloat> (id, name, range, parameter.defaultValue, attributes);
}
