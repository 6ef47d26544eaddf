/*
 * Checks how the kernel holds and applies its parameters. It covers the LFO and routing defaults,
 * immediate parameters reaching the LFO objects, band-bus and destination choices, the binding of
 * each destination to a work buffer, and the ranges randomize returns. LFO state changes only
 * after a slice is processed, so tests set parameters and then call apply before reading the LFOs.
 * Band buses and destination indices, by contrast, are read straight after setParameter.
 */
#include "EQ3KernelFixture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace EQ3Parameter;

namespace
{
/** A prepared kernel after one slice, so that parameter changes have reached the LFOs. */
struct Prepared : EQ3KernelFixture
{
    // Processing frames 0 to 63 on all three buses is what hands pending parameter values to the
    // LFOs.
    void apply() { runSlice (0, 64); }
};
} // namespace

TEST (EQ3Kernel, StartsSyncedOnASineWithNoDestinationAndEveryBandOnTheMainOutput)
{
    Prepared host;
    for (const auto* lfo : {&host.kernel.getLfoA(), &host.kernel.getLfoB()})
    {
        EXPECT_EQ (lfo->getMode(), Lfo::Mode::Synced);
        EXPECT_EQ (lfo->getShape(), Lfo::Shape::Sine);
        EXPECT_EQ (lfo->getSyncLength(), 2.0f); // "2bars"
    }
    // Destination 0 is none, so neither LFO modulates anything by default.
    EXPECT_EQ (host.kernel.getLfoADestination(), 0);
    EXPECT_EQ (host.kernel.getLfoBDestination(), 0);
    // Bands 0 to 2 are low, mid and high, and all of them start on bus 0.
    for (int band = 0; band < 3; ++band)
        EXPECT_EQ (host.kernel.getBandBus (band), 0);
    EXPECT_EQ (host.kernel.getParameter (LfoAAmount), 0.0f);
    EXPECT_EQ (host.kernel.getParameter (MuteHigh), 0.0f);
}

TEST (EQ3Kernel, ImmediateParametersDriveTheLfos)
{
    Prepared host;
    host.kernel.setParameter (LfoASyncMode, valueOf (SyncMode::free));
    host.kernel.setParameter (LfoASyncRate, 10.0f);
    host.kernel.setParameter (LfoAType, 7.0f); // beyond the shapes: the sine
    host.kernel.setParameter (LfoBType, valueOf (Lfo::Shape::SawDown));
    host.kernel.setParameter (LfoBSyncRate, 8.0f);
    host.apply();
    EXPECT_EQ (host.kernel.getLfoA().getMode(), Lfo::Mode::Free);
    EXPECT_EQ (host.kernel.getLfoA().getSyncLength(), 0.25f); // "1/4": one quarter note
    EXPECT_EQ (host.kernel.getLfoA().getShape(), Lfo::Shape::Sine);
    EXPECT_EQ (host.kernel.getLfoB().getShape(), Lfo::Shape::SawDown);
    // Sync rate 8 yields one third, so the expectation converts the same literal to float and
    // compares exactly.
    EXPECT_EQ (host.kernel.getLfoB().getSyncLength(), static_cast<float> (0.333333));

    // Switching back to synced takes effect only after another processed slice.
    host.kernel.setParameter (LfoASyncMode, valueOf (SyncMode::synced));
    host.apply();
    EXPECT_EQ (host.kernel.getLfoA().getMode(), Lfo::Mode::Synced);

    // prepare runs init and setup again at a new rate. The LFO B shape must not fall back to its
    // default.
    host.prepare (96000.0, 2);
    EXPECT_EQ (host.kernel.getLfoB().getShape(), Lfo::Shape::SawDown); // survives a new prepare
}

TEST (EQ3Kernel, RoutesBandsAndChoosesDestinations)
{
    Prepared host;
    host.kernel.setParameter (OutputHigh, valueOf (BandOutput::output2));
    // The fractional value 2.4 still lands on bus 2.
    host.kernel.setParameter (OutputLow, 2.4f);
    host.kernel.setParameter (LfoADestination, valueOf (Destination::lfoBAmount));
    host.kernel.setParameter (LfoBDestination, valueOf (Destination::midGain));
    // Band 2 is the high band, and output2 maps to bus index 1.
    EXPECT_EQ (host.kernel.getBandBus (2), 1);
    EXPECT_EQ (host.kernel.getBandBus (0), 2);
    EXPECT_EQ (host.kernel.getLfoADestination(), static_cast<int32_t> (Destination::lfoBAmount));
    EXPECT_EQ (host.kernel.getLfoBDestination(), static_cast<int32_t> (Destination::midGain));

    host.kernel.updateParameter (LfoBDestination, valueOf (Destination::lfoBRate)); // beyond LFO B's group: "None"
    EXPECT_EQ (host.kernel.getLfoBDestination(), 0);
}

TEST (EQ3Kernel, BindsEveryDestinationToItsWorkBuffer)
{
    // The kernel is never initialised here: destination groups and their buffers exist from
    // construction on.
    const EQ3DSPKernel kernel;
    const auto& first = kernel.getDestinationGroup (0).destinations;
    const auto& second = kernel.getDestinationGroup (1).destinations;
    // LFO B's group has two fewer entries because it lacks the two destinations that target LFO B
    // itself.
    ASSERT_EQ (first.size(), 8u);
    ASSERT_EQ (second.size(), 6u);

    EXPECT_EQ (first[0].buffer, nullptr);
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_NE (first[i].buffer, nullptr) << first[i].name;
    // LFO B's six destinations match LFO A's first six in name, buffer and amount, so both LFOs
    // drive the same work buffers.
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (second[i].name, first[i].name);
        EXPECT_EQ (second[i].buffer, first[i].buffer);
        EXPECT_EQ (second[i].amount, first[i].amount);
    }
    // The kernel binds each destination by its index as a destination choice.
    const std::pair<Destination, const char*> choices[] = {{Destination::none, "None"}, {Destination::highFrequency, "HighFreq"}, {Destination::lowFrequency, "LowFreq"}, {Destination::highGain, "HighGain"}, {Destination::midGain, "MidGain"}, {Destination::lowGain, "LowGain"}, {Destination::lfoBRate, "Lfo2FreeRate"}, {Destination::lfoBAmount, "Lfo2Amount"}};
    for (const auto& [choice, name] : choices)
        EXPECT_EQ (first[static_cast<std::size_t> (choice)].name, name);
    // Index 6, the LFO B rate, is modulated logarithmically with an amount of 0.4.
    EXPECT_TRUE (first[6].isLog);
    EXPECT_EQ (first[6].amount, 0.4f);
    EXPECT_EQ (first[7].amount, 0.5f);
    EXPECT_EQ (first[2].amount, 0.3f);
    EXPECT_EQ (first[5].amount, 0.2f);
}

TEST (EQ3Kernel, RandomizeKeepsRoutingMutesAndGainsBelowZeroDecibels)
{
    EQ3DSPKernel kernel;
    for (int round = 0; round < 300; ++round)
    {
        for (const auto& [parameter, value] : kernel.randomize())
        {
            const auto index = static_cast<unsigned long> (parameter->index);
            // Output and mute parameters (indices 5 to 10) must never appear among the randomized
            // values.
            ASSERT_FALSE (index >= OutputLow && index <= MuteHigh) << parameter->name;
            ASSERT_GE (value, parameter->min) << parameter->name;
            ASSERT_LE (value, parameter->max) << parameter->name;
            // Besides each parameter's own range, the low crossover stays at or below 500 Hz, the
            // three gains stay at or below 0 dB, and the high crossover stays at or above 2000 Hz.
            const auto limit = index == LowFrequency ? 500.0f : (index >= GainLow && index <= GainHigh) ? 0.0f
                                                                                                        : parameter->max;
            ASSERT_LE (value, limit) << parameter->name;
            ASSERT_GE (value, index == HighFrequency ? 2000.0f : parameter->min) << parameter->name;
        }
    }
}
