#include "WavoloEQ/WavoloEQProcessor.h"

#include "JUCEui/Preset/PresetParser.h"
#include "WavoloEQ/WavoloEQDesign.h"
#include "WavoloEQ/WavoloEQEditor.h"

#include <FactoryPresetsData.h>

namespace
{
PresetManager* createPresetManager()
{
    const PresetManager::PresetsBinData archive{FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize};
    return new PresetManager (WavoloEQProcessor::presetExtension, archive, "Default", new PresetParser());
}
} // namespace

juce::AudioProcessor::BusesProperties WavoloEQProcessor::createBuses()
{
    return BusesProperties()
        .withInput ("Main Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output 1", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output 2", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output 3", juce::AudioChannelSet::stereo(), true);
}

WavoloEQProcessor::WavoloEQProcessor()
    : EffectProcessor (new EQ3DSPKernel(), productIdentifier, createPresetManager(), createBuses())
{
}

juce::AudioProcessorEditor* WavoloEQProcessor::createEditor()
{
    return new WavoloEQEditor (*this, std::make_unique<WavoloEQDesign>(), std::make_unique<ContainerBuilder>());
}
