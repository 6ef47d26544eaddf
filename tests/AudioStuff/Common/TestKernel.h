/*
 * TestKernel is a DSPKernel with twelve parameters, each built from a template or a hand-made
 * Parameter, so tests can drive every parameter kind through the kernel base. The constructor
 * fills a List, adjusting copies of three templates on the way. It then hands the list to
 * allocParameters and calls initParameters. The clear and updateParameter overrides only count and
 * record their calls, so a test can see what the base invoked. runBlock processes one block and
 * checks the parameter buffers out of the same list.
 */
#pragma once

#include "AudioStuff/Common/DSPKernel.h"
#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "AudioStuff/Common/Parameters/SyncRateParameter.h"

#include <atomic>
#include <vector>

/** A small kernel with one parameter of every kind the kernel base treats differently. */
class TestKernel : public DSPKernel
{
public:
    // Each value is both a parameter index in the list and a slot in buffers; count sizes both, so
    // a new parameter must take a value below it and count must move up.
    enum Index : unsigned long
    {
        gain = 0,         // ramped, -60..24 dB
        crossover = 1,    // ramped, 50..18000 Hz in the note domain
        choice = 2,       // immediate, 0..2
        table = 3,        // ramped value table {0.25, 0.5, 1}
        phase = 4,        // ramped, ratio 1/360
        meter = 5,        // UI entry
        mute = 6,         // ramped on/off
        linear = 7,       // ramped, linear frequency 20..20000 Hz
        syncRate = 8,     // immediate SyncRateParameter
        semitones = 9,    // ramped integer -12..12
        destination = 10, // immediate destination selector
        depth = 11,       // ramped percent with a feedback slot and ShowModulation
        count = 12
    };

    // Gain is the only favourite; nothing is unrandomizable until a test pushes indices into the
    // public vector.
    class List : public ParameterList
    {
    public:
        List()
            : ParameterList (count)
        {
        }
        std::vector<uint64_t> getFavourites() const override { return {gain}; }
        std::vector<uint64_t> getUnrandomizable() const override { return unrandomizable; }
        // Filled by tests before they exercise randomizing; getUnrandomizable returns it by value.
        std::vector<uint64_t> unrandomizable;
    };

    TestKernel()
    {
        ParameterTemplates templates;
        auto list = std::make_unique<List>();
        list->addTemplate (gain, "Gain", templates.gain, 0.0f);
        list->addTemplate (crossover, "Crossover", templates.crossoverFrequency, 250.0f);
        list->addTemplate (choice, "Choice", templates.output, 1.0f);

        // A copy of zeroToOne with its max raised to 2, one less than the three listed values.
        auto tableTemplate = templates.zeroToOne;
        tableTemplate.max = 2.0f;
        tableTemplate.values = {0.25f, 0.5f, 1.0f};
        list->addTemplate (table, "Table", tableTemplate, 1.0f);

        list->addTemplate (phase, "Phase", templates.phase, 90.0f);
        list->addUI (meter, "Meter");
        list->addTemplate (mute, "Mute", templates.onOffSmooth, 0.0f);
        list->addTemplate (linear, "Linear", templates.frequencyLinear, 1000.0f);

        // The copy's max of 2 is one less than the three ratios passed below.
        auto rateTemplate = templates.syncRate;
        rateTemplate.max = 2.0f;
        list->addParameter (std::make_unique<SyncRateParameter> (syncRate, "SyncRate", rateTemplate, 1.0f, std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 4}, {3, 8}}));

        list->addTemplate (semitones, "Semitones", templates.integerPlusMinus12, 0.0f);
        list->addTemplate (destination, "Destination", templates.lfoDestination, 0.0f);

        auto depthTemplate = templates.percent;
        // The percent template's flags are kept and ShowModulation is OR-ed onto them.
        depthTemplate.flags |= flagBit (ParameterFlags::ShowModulation);
        list->addParameter (std::make_unique<Parameter> (depth, "Depth", depthTemplate, 0.0f, 1));
        // The raw pointer is taken before the unique_ptr is moved away; runBlock reaches the list
        // through it.
        parameterList = list.get();
        allocParameters (std::move (list));
        initParameters();
    }

    // Only counts calls, so tests can tell how often the base cleared the kernel.
    void clear() override { clears.fetch_add (1); }

    // Keeps just the most recent index and value, plus a running count of calls.
    void updateParameter (unsigned long index, float value) override
    {
        lastUpdatedIndex.store (index);
        lastUpdatedValue.store (value);
        updates.fetch_add (1);
    }

    /** Runs one bus-0 block and returns the ramped values of `index`. */
    const float* runBlock (unsigned long frames, unsigned long index)
    {
        process (frames, 0, 0);
        // Fills buffers after process has run, so the values returned are those of the block just
        // processed.
        parameterList->checkOutBuffers (frames, &buffers);
        return buffers[index];
    }

    List* parameterList = nullptr;
    // Sized by count, so every Index value has a buffer slot.
    ParameterBufferList buffers{count};
    std::atomic<int> clears{0};
    std::atomic<int> updates{0};
    std::atomic<unsigned long> lastUpdatedIndex{0};
    std::atomic<float> lastUpdatedValue{0.0f};
};
