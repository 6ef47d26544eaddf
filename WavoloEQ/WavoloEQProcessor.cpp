/*
 * Builds the processor's parts: a preset manager over the embedded factory-preset archive, one
 * stereo input, and outputBusCount stereo outputs. The processor also hands out an editor with the
 * product's design.
 */
#include "WavoloEQ/WavoloEQProcessor.h"

#include "JUCEui/Preset/PresetParser.h"
#include "WavoloEQ/WavoloEQDesign.h"
#include "WavoloEQ/WavoloEQEditor.h"

#include <FactoryPresetsData.h>

namespace
{
std::unique_ptr<PresetManager> createPresetManager()
{
    const PresetManager::PresetsBinData archive{FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize};
    // The factory presets are read from the zip compiled into the binary; "Default" is the preset
    // the header says is loaded at start.
    return std::make_unique<PresetManager> (WavoloEQProcessorBase::presetExtension, archive, "Default", std::make_unique<PresetParser>());
}
} // namespace

juce::AudioProcessor::BusesProperties WavoloEQProcessorBase::createBuses()
{
    auto buses = BusesProperties().withInput ("Main Input", juce::AudioChannelSet::stereo(), true);

    // Numbering starts at 1, so the buses are named "Output 1" to "Output 3".
    for (int bus = 1; bus <= outputBusCount; ++bus)
        buses = buses.withOutput ("Output " + juce::String (bus), juce::AudioChannelSet::stereo(), true);

    return buses;
}

WavoloEQProcessorBase::WavoloEQProcessorBase (InstanceKey key, AppProperties::Access settings)
    : EffectProcessor (key, std::make_unique<EQ3DSPKernel>(), productIdentifier, createPresetManager(), createBuses(), settings)
{
}

juce::AudioProcessorEditor* WavoloEQProcessorBase::createEditor()
{
    // Following JUCE's createEditor contract, the caller owns the returned editor.
    return new WavoloEQEditor (*this, std::make_unique<WavoloEQDesign>(), std::make_unique<ContainerBuilder>());
}
