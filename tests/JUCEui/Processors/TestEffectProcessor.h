#pragma once

#include "AudioStuff/Common/FilterDSPKernel.h"
#include "AudioStuff/Common/Parameters/GenericTemplates.h"
#include "JUCEui/Preset/PresetManager.h"
#include "JUCEui/Processors/EffectProcessor.h"
#include "JUCEui/Processors/ProcessorInstance.h"

#include <memory>
#include <vector>

/** A small effect kernel that records what the processor asks of it. Its parameters cover every
    kind of host parameter: a mapped float (square-root curve), a linear float, an integer over
    0.5..3.9, an on/off switch, and a display-only meter. */
class TestEffectKernel : public FilterDSPKernel
{
public:
    enum Index : unsigned long
    {
        Gain = 0,
        Mix = 1,
        Steps = 2,
        Enabled = 3,
        Meter = 4
    };

    struct ProcessCall
    {
        unsigned long frames;
        unsigned long offset;
        long bus;
        std::vector<BufferList> inputs;
        std::vector<BufferList> outputs;
    };

    TestEffectKernel()
    {
        auto list = std::make_unique<List>();
        auto gain = std::make_unique<Parameter> (Gain, "Gain", -60.0f, 24.0f, 0.0f, ParameterUnit::Decibels, std::vector<ParameterFlags>(), 1.0f);
        gain->fromNormalised = GenericTemplates::squareRoot;
        gain->toNormalised = GenericTemplates::invertSquareRoot;
        list->addParameter (std::move (gain));
        list->addParameter (std::make_unique<Parameter> (Mix, "Mix", 0.0f, 100.0f, 50.0f, ParameterUnit::Percent, std::vector<ParameterFlags>(), 0.01f));
        list->addParameter (std::make_unique<Parameter> (Steps, "Steps", 0.5f, 3.9f, 2.0f, ParameterUnit::Integer, std::vector<ParameterFlags>{ParameterFlags::NoRamp}, 1.0f));
        list->addParameter (std::make_unique<Parameter> (Enabled, "Enabled", 0.0f, 1.0f, 1.0f, ParameterUnit::OnOff, std::vector<ParameterFlags>{ParameterFlags::NoRamp}, 1.0f));
        list->addUI (Meter, "Meter");
        allocParameters (std::move (list));
        initParameters();
    }

    void clear() override { ++clears; }
    void updateParameter (unsigned long, float) override {}

    void process (unsigned long frames, unsigned long offset, long bus) override
    {
        FilterDSPKernel::process (frames, offset, bus);
        calls.push_back ({frames, offset, bus, inputBuses, outputBuses});
    }

    void handleMIDIEvent (unsigned char* message, long long, long long sampleOffset) override
    {
        midiEvents.emplace_back (message[0], sampleOffset);
    }

    std::vector<ProcessCall> calls;
    std::vector<std::pair<unsigned char, long long>> midiEvents;
    int clears = 0;

private:
    struct List : ParameterList
    {
        List()
            : ParameterList (5)
        {
        }
        std::vector<uint64_t> getFavourites() const override { return {}; }
    };
};

/** An effect processor around a TestEffectKernel with one stereo input bus and three stereo output
    buses, a preset manager without presets (unless given one), and a record of the MIDI slices it
    handled. Created as a TestEffectProcessor. */
class TestEffectProcessorBase : public EffectProcessor
{
public:
    explicit TestEffectProcessorBase (InstanceKey key)
        : TestEffectProcessorBase (key, std::make_unique<PresetManager>())
    {
    }

    TestEffectProcessorBase (InstanceKey key, std::unique_ptr<PresetManager> presetManager)
        : TestEffectProcessorBase (key, std::make_unique<TestEffectKernel>(), std::move (presetManager))
    {
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    void handleMidiMessages (const std::vector<juce::MidiMessage>& messages) override
    {
        handledSlices.push_back (messages);
        EffectProcessor::handleMidiMessages (messages);
    }

    /** The value of host parameter `id` in parameter units. */
    float valueOf (const char* id) { return getValueTreeState().getRawParameterValue (id)->load(); }

    /** Sets host parameter `id` to `value` (parameter units) as a host would. */
    void setHostValue (const char* id, float value)
    {
        auto* parameter = getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    TestEffectKernel& kernel;
    std::vector<std::vector<juce::MidiMessage>> handledSlices;

private:
    TestEffectProcessorBase (InstanceKey key, std::unique_ptr<TestEffectKernel> testKernel, std::unique_ptr<PresetManager> presetManager)
        : EffectProcessor (key, std::move (testKernel), "test", std::move (presetManager), buses())
        , kernel (static_cast<TestEffectKernel&> (*getKernel()))
    {
    }

    static juce::AudioProcessor::BusesProperties buses()
    {
        return juce::AudioProcessor::BusesProperties()
            .withInput ("Main Input", juce::AudioChannelSet::stereo(), true)
            .withOutput ("Output 1", juce::AudioChannelSet::stereo(), true)
            .withOutput ("Output 2", juce::AudioChannelSet::stereo(), true)
            .withOutput ("Output 3", juce::AudioChannelSet::stereo(), true);
    }
};

using TestEffectProcessor = ProcessorInstance<TestEffectProcessorBase>;
