/*
 * Checks that a value reaches the WavoloEQProcessor's equaliser kernel exactly as a fresh kernel
 * stores the same number handed to it directly. It covers three sources of values: the defaults
 * loaded at construction, values set through the host parameters' normalised positions, and the
 * key/value pairs of every factory preset file matched by program name. storedDirectly gives the
 * reference, storedIn reads the processor's kernel, setInUnits drives the value tree state, and
 * presetValues reads a preset plist. All comparisons use exact float equality, so any rounding on
 * the host path fails a test.
 */
#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "AudioStuff/Common/ProcessBlock/Mix/Gain.h"
#include "JUCEui/Preset/TextRules.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Values set in the host's terms reach the kernel exactly: the value a kernel stores when it is
// handed the number itself. The host mapping has no grid to move them.
namespace
{
/** What a kernel stores for `value` handed to it directly. */
float storedDirectly (unsigned long index, float value)
{
    // A new local kernel on each call, so no earlier setting can affect the reference value.
    EQ3DSPKernel reference;
    reference.setParameter (index, value);
    return reference.getParameters()->getDSPParameter (index)->getDSPValue();
}

float storedIn (const WavoloEQProcessor& processor, unsigned long index)
{
    return processor.getEqualiserKernel().getParameters()->getDSPParameter (index)->getDSPValue();
}

/** Sets a host parameter as the editor's controls and hosts do: by its normalised position. */
void setInUnits (WavoloEQProcessor& processor, const Parameter& parameter, float value)
{
    auto* hostParameter = processor.getValueTreeState().getParameter (parameter.name);
    // The value goes to the 0–1 range and back, as a host control sends it;
    // TypedValuesReachTheKernelExactly checks that this round trip returns the typed number
    // unchanged.
    hostParameter->setValueNotifyingHost (hostParameter->convertTo0to1 (value));
}

/** The values of a factory preset file by identifier; destinations by their index. */
std::map<std::string, float> presetValues (const juce::File& file, const ParameterList& parameters)
{
    std::map<std::string, float> values;
    const auto plist = juce::XmlDocument::parse (file);
    const auto* dict = plist != nullptr ? plist->getChildByName ("dict") : nullptr;
    if (dict == nullptr)
        return values;

    // Walks the dict as key/value pairs, stepping two elements at a time; a last key with no
    // element after it ends the loop and is ignored.
    for (const auto* key = dict->getFirstChildElement(); key != nullptr && key->getNextElement() != nullptr; key = key->getNextElement()->getNextElement())
    {
        const auto id = key->getAllSubText().toStdString();
        const auto* value = key->getNextElement();
        auto* parameter = dynamic_cast<Parameter*> (parameters.getParameter (id));
        // Unknown identifiers and elements not tagged "key" are skipped, so every identifier in
        // the result names a parameter in `parameters`.
        if (parameter == nullptr || ! key->hasTagName ("key"))
            continue;

        // A "real" is kept as its number; a "string" becomes the index of the destination with
        // that name, and gives no entry when no name matches.
        if (value->hasTagName ("real"))
            values[id] = value->getAllSubText().getFloatValue();
        else if (value->hasTagName ("string") && parameter->destinationGroup != nullptr)
            for (std::size_t i = 0; i < parameter->destinationGroup->destinations.size(); ++i)
                if (parameter->destinationGroup->destinations[i].name == value->getAllSubText().toStdString())
                    values[id] = static_cast<float> (i);
    }
    return values;
}
} // namespace

TEST (WavoloEQProcessorValues, TheDefaultsReachTheKernelExactlyAndZeroDecibelsIsAGainOfOne)
{
    const WavoloEQProcessor processor; // loads the default preset through the host parameters

    for (const auto* parameter : processor.getEqualiserKernel().getParameters()->getDSPParameters())
    {
        // Each DSP parameter's default, as the processor loaded it, must equal what the reference
        // kernel stores for defaultValue.
        EXPECT_EQ (storedIn (processor, static_cast<unsigned long> (parameter->index)), storedDirectly (static_cast<unsigned long> (parameter->index), parameter->defaultValue))
            << parameter->name;
    }

    for (const auto band : {EQ3Parameter::GainLow, EQ3Parameter::GainMid, EQ3Parameter::GainHigh})
    {
        // The stored default of each band gain must give a factor of exactly 1.0 in both Gain
        // conversions.
        EXPECT_EQ (Gain::constantFactor (storedIn (processor, band)), 1.0f);
        EXPECT_EQ (Gain::frameFactor (storedIn (processor, band)), 1.0f);
    }
}

TEST (WavoloEQProcessorValues, TypedValuesReachTheKernelExactly)
{
    using namespace EQ3Parameter;
    // Set one at a time, in this order, on one processor; a later pair for the same index
    // overwrites the earlier value.
    const std::pair<Index, float> typed[] = {
        {LowFrequency, 1200.0f}, {LowFrequency, 120.5f}, {HighFrequency, 18000.0f}, {HighFrequency, 50.0f}, {GainMid, -6.0f}, {GainMid, 0.0f}, {GainLow, 3.5f}, {GainHigh, -60.0f}, {GainHigh, 24.0f}, {LfoAFreeRate, 0.3f}, {LfoBFreeRate, 10.0f}, {LfoAOffset, 33.0f}, {LfoBPhase, -90.0f}, {LfoAAmount, 12.5f}, {LfoASyncRate, 10.0f}, {OutputMid, 2.0f}};

    WavoloEQProcessor processor;
    const auto* parameters = processor.getEqualiserKernel().getParameters();

    for (const auto& [index, value] : typed)
    {
        const auto& parameter = *parameters->getDSPParameter (index);
        setInUnits (processor, parameter, value);
        // The host's raw value must equal the typed number exactly, before the kernel is checked.
        EXPECT_EQ (processor.getValueTreeState().getRawParameterValue (parameter.name)->load(), value) << parameter.name;
        EXPECT_EQ (storedIn (processor, index), storedDirectly (index, value)) << parameter.name << " " << value;
    }
}

TEST (WavoloEQProcessorValues, EveryFactoryPresetsValuesReachTheKernelExactly)
{
    TestDataRoot::clear();
    WavoloEQProcessor processor;
    const auto* parameters = processor.getEqualiserKernel().getParameters();
    const juce::File folder (WAVOLO_FACTORY_PRESETS_DIR);
    int checkedPresets = 0;

    // Programs start at 1, so program 0 is never compared with a file.
    for (int program = 1; program < processor.getNumPrograms(); ++program)
    {
        processor.setCurrentProgram (program);
        const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.eq3prs");
        juce::File match;
        for (const auto& candidate : files)
            if (TextRules::sameName (candidate.getFileNameWithoutExtension(), processor.getProgramName (program)))
                match = candidate;
        ASSERT_TRUE (match.existsAsFile()) << processor.getProgramName (program);

        const auto values = presetValues (match, *parameters);
        // At least 20 parsed values, so that a file the reader mostly skipped cannot pass by
        // checking almost nothing.
        ASSERT_GE (values.size(), 20u) << match.getFileName();
        for (const auto& [id, value] : values)
        {
            // Never null here: presetValues keeps only identifiers that have a parameter.
            const auto index = static_cast<unsigned long> (parameters->getParameter (id)->index);
            EXPECT_EQ (storedIn (processor, index), storedDirectly (index, value)) << match.getFileName() << ": " << id << " " << value;
        }
        ++checkedPresets;
    }

    // The loop runs from 1 to getNumPrograms() - 1, so 39 checked presets means getNumPrograms()
    // returns 40.
    EXPECT_EQ (checkedPresets, 39);
}
