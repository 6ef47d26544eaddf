/*
 * Checks the DSPKernel contract through TestKernel. init derives the ramp length and Nyquist from
 * the sample rate. setParameter converts and clamps each kind of parameter, and getParameter
 * reports it back. Ramped values reach their target on the same frame however the frames are split
 * into blocks. Clear requests, randomizing, feedback slots and modulation display flags are
 * covered too. Each test builds its own kernel and calls init before runBlock or process, while
 * ForgetfulKernel breaks the setup order so the death tests can see the kernel's contract
 * messages.
 */
#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "TestKernel.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Given as input to show where NaN lands: the expected values put it at one end of each range, the
// low end for the crossover frequency and the high end for gain, choice and table.
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();

/** `text` as a POSIX extended regular expression that matches it literally. */
std::string literally (const std::string& text)
{
    // Escapes each character that is special in an extended regular expression, so "a.b (c)"
    // becomes "a\.b \(c\)" and EXPECT_DEATH matches the message word for word.
    std::string pattern;
    for (auto c : text)
    {
        if (std::string ("\\.[](){}*+?^$|").find (c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}
} // namespace

//==============================================================================
struct RampLengthCase
{
    double sampleRate;
    // Expected ramp length in frames, one less than 20 ms of frames at each rate: 0.02 × 44100 =
    // 882 gives 881.
    uint64_t rampFrames;
};

/** Names the case in test output. */
inline void PrintTo (const RampLengthCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz";
}

class KernelInit : public ::testing::TestWithParam<RampLengthCase>
{
};

TEST_P (KernelInit, RampLastsTwentyMilliseconds)
{
    TestKernel kernel;
    kernel.init (1, GetParam().sampleRate);
    EXPECT_EQ (kernel.getRampFrames(), GetParam().rampFrames);
    EXPECT_EQ (kernel.getParameters()->rampFrames, GetParam().rampFrames);
    EXPECT_EQ (kernel.getChannels(), 1);
    // Compared exactly because the expected Nyquist is the double half-rate rounded to float,
    // 22050 at 44.1 kHz; the reciprocal rounds, so the inverse gets FLOAT_EQ's tolerance.
    EXPECT_EQ (kernel.getNyquist(), static_cast<float> (GetParam().sampleRate / 2.0));
    EXPECT_FLOAT_EQ (kernel.getInverseNyquist(), 1.0f / kernel.getNyquist());
}

INSTANTIATE_TEST_SUITE_P (Rates, KernelInit,
                          ::testing::Values (RampLengthCase{44100.0, 881}, RampLengthCase{48000.0, 959}, RampLengthCase{96000.0, 1919}));

//==============================================================================
struct ConversionCase
{
    const char* label;
    unsigned long index;
    // Value handed to setParameter; dspValue is what the parameter stores for processing, uiValue
    // what getParameter reports back.
    float input;
    float dspValue;
    float uiValue;
};

/** Names the case in test output. */
inline void PrintTo (const ConversionCase& c, std::ostream* os)
{
    *os << c.label;
}

class KernelConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P (KernelConversion, StoresTheDSPValueAndReportsTheUIValue)
{
    const auto& c = GetParam();
    TestKernel kernel;
    kernel.setParameter (c.index, c.input);
    // Both tolerances scale with the expected value, so a case expecting 0, such as
    // TableBelowRange's UI value, must match exactly.
    EXPECT_NEAR (kernel.getParameters()->getDSPParameter (c.index)->getDSPValue(), c.dspValue, std::abs (c.dspValue) * 1.0e-5f);
    EXPECT_NEAR (kernel.getParameter (c.index), c.uiValue, std::abs (c.uiValue) * 1.0e-4f);
}

// 1000 Hz stores 83.2131, which equals 69 + 12·log2(1000/440); 90 on the phase stores 0.25, a
// quarter of 360; the table rounds 1.4 to entry 1 and stores 0.5 but reports 1.4, while 7 and -3
// clamp to entries 2 and 0, storing 1.0 and 0.25 and reporting 2 and 0.
INSTANTIATE_TEST_SUITE_P (
    Parameters, KernelConversion,
    ::testing::Values (
        ConversionCase{"FrequencyToNote", TestKernel::crossover, 1000.0f, 83.2131f, 1000.0f},
        ConversionCase{"FrequencyBelowRange", TestKernel::crossover, 10.0f, NoteDomain::noteFromFrequency (50.0f), 50.0f},
        ConversionCase{"FrequencyNaN", TestKernel::crossover, notANumber, NoteDomain::noteFromFrequency (50.0f), 50.0f},
        ConversionCase{"LinearFrequency", TestKernel::linear, 1000.0f, 1000.0f, 1000.0f},
        ConversionCase{"GainAboveRange", TestKernel::gain, 30.0f, 24.0f, 24.0f},
        ConversionCase{"GainNaN", TestKernel::gain, notANumber, 24.0f, 24.0f},
        ConversionCase{"Ratio", TestKernel::phase, 90.0f, 0.25f, 90.0f},
        ConversionCase{"ImmediateAboveRange", TestKernel::choice, 7.0f, 2.0f, 2.0f},
        ConversionCase{"ImmediateNaN", TestKernel::choice, notANumber, 2.0f, 2.0f},
        ConversionCase{"TableRounds", TestKernel::table, 1.4f, 0.5f, 1.4f},
        ConversionCase{"TableAboveRange", TestKernel::table, 7.0f, 1.0f, 2.0f},
        ConversionCase{"TableBelowRange", TestKernel::table, -3.0f, 0.25f, 0.0f},
        ConversionCase{"TableNaN", TestKernel::table, notANumber, 1.0f, 2.0f}),
    [] (const auto& info)
    { return std::string (info.param.label); });

TEST (KernelParameters, ImmediateValuesReachUpdateParameterUnclamped)
{
    TestKernel kernel;
    // initParameters passes every immediate default on: choice, sync rate, destination.
    EXPECT_EQ (kernel.updates.load(), 3);

    // Choice is stored clamped to 2 (see ImmediateAboveRange), yet updateParameter receives the
    // raw 7.
    kernel.setParameter (TestKernel::choice, 7.0f);
    EXPECT_EQ (kernel.lastUpdatedIndex.load(), TestKernel::choice);
    EXPECT_EQ (kernel.lastUpdatedValue.load(), 7.0f);

    kernel.setParameter (TestKernel::syncRate, 2.2f);
    EXPECT_EQ (kernel.lastUpdatedValue.load(), 0.375f); // 3/8, the rate at the rounded index

    kernel.setParameter (TestKernel::gain, -3.0f); // ramped: no update
    // Three from construction plus choice and sync rate.
    EXPECT_EQ (kernel.updates.load(), 5);
}

TEST (KernelParameters, RefusesIndicesWithoutAValue)
{
    TestKernel kernel;
    // meter has no settable value and throws invalid_argument; count is one past the last index
    // and throws out_of_range on both set and get.
    EXPECT_THROW (kernel.setParameter (TestKernel::meter, 1.0f), std::invalid_argument);
    EXPECT_THROW (kernel.setParameter (TestKernel::count, 1.0f), std::out_of_range);
    EXPECT_THROW ((void)kernel.getParameter (TestKernel::count), std::out_of_range);
}

TEST (KernelParameters, AllocatesFeedbackSlotsForEntriesThatAskForThem)
{
    TestKernel kernel;
    // One slot per index; only entries that ask for feedback get storage, and the meter's starts
    // zeroed.
    ASSERT_EQ (kernel.feedbackSlots.size(), TestKernel::count);
    EXPECT_EQ (kernel.feedbackSlots[TestKernel::gain], nullptr);
    ASSERT_NE (kernel.feedbackSlots[TestKernel::meter], nullptr);
    EXPECT_EQ (kernel.feedbackSlots[TestKernel::meter][1], 0.0f);
    ASSERT_NE (kernel.feedbackSlots[TestKernel::depth], nullptr);
    for (const auto& flag : kernel.modulationDisplayFlags)
        EXPECT_FALSE (*flag);
}

//==============================================================================
class KernelRamp : public ::testing::TestWithParam<std::vector<unsigned long>>
{
};

TEST_P (KernelRamp, ReachesTheTargetAfterExactlyRampFramesWhateverTheBlocks)
{
    TestKernel kernel;
    kernel.init (2, 44100.0);
    // One block at the default first, so the collected frames start from 0.
    kernel.runBlock (16, TestKernel::gain);
    kernel.setParameter (TestKernel::gain, -12.0f);
    EXPECT_EQ (kernel.getParameter (TestKernel::gain), -12.0f); // the requested value, at once

    std::vector<float> taken;
    for (auto frames : GetParam())
    {
        const auto* values = kernel.runBlock (frames, TestKernel::gain);
        taken.insert (taken.end(), values, values + frames);
    }

    ASSERT_GE (taken.size(), 890u);
    // Frame 0 still holds the start value and frame 881, the ramp length at 44.1 kHz, is the first
    // to hold -12, whatever the block sizes.
    EXPECT_EQ (taken[0], 0.0f);
    EXPECT_GT (taken[880], -12.0f);
    EXPECT_FLOAT_EQ (taken[881], -12.0f);
    for (std::size_t i = 882; i < taken.size(); ++i)
        ASSERT_EQ (taken[i], -12.0f) << "frame " << i;
}

// {1, 880, 1, 8} puts block edges right around frames 880 and 881; 4096 covers the whole ramp in
// one block.
INSTANTIATE_TEST_SUITE_P (Blocks, KernelRamp,
                          ::testing::Values (std::vector<unsigned long>{890},
                                             std::vector<unsigned long>{512, 512},
                                             std::vector<unsigned long>{1, 880, 1, 8},
                                             std::vector<unsigned long>{100, 100, 100, 100, 100, 100, 100, 100, 100},
                                             std::vector<unsigned long>{4096}));

TEST (KernelRamp, ValuesSetBeforeInitApplyAtOnce)
{
    TestKernel kernel;
    kernel.setParameter (TestKernel::gain, -12.0f);
    kernel.init (2, 48000.0);
    const auto* values = kernel.runBlock (8, TestKernel::gain);
    EXPECT_EQ (values[0], -12.0f);
}

TEST (KernelRamp, StartRampUsesAtLeastTheRampLength)
{
    TestKernel kernel;
    kernel.init (2, 44100.0);
    auto* ramper = kernel.getParameters()->getDSPParameter (TestKernel::gain)->value.ramper.get();

    // A request shorter than the ramp length is stretched to 881 frames; a longer one is kept as
    // given.
    kernel.startRamp (TestKernel::gain, -6.0f, 10);
    EXPECT_EQ (ramper->getRemainingFrames(), 881u);
    kernel.startRamp (TestKernel::gain, -3.0f, 2000);
    EXPECT_EQ (ramper->getRemainingFrames(), 2000u);
}

TEST (KernelFeedback, ReportsModulatedValuesAsPositionsWhileEnabled)
{
    TestKernel kernel;
    kernel.init (2, 44100.0);
    kernel.setParameter (TestKernel::depth, 25.0f);
    // 1024 frames let the 881-frame ramp finish, so the next block's first frame, which the slot
    // takes, holds 25.
    kernel.runBlock (1024, TestKernel::depth);
    kernel.runBlock (64, TestKernel::depth); // the slot takes the first frame of the block
    const std::vector<ParameterElement> modulated{{TestKernel::depth, false}, {TestKernel::gain, false}};

    // With feedback off the slot stays 0 although the buffer holds the value.
    kernel.feedbackEnabled = false;
    kernel.fillModulationFeedbacks (&kernel.buffers, modulated);
    EXPECT_EQ (kernel.feedbackSlots[TestKernel::depth][0], 0.0f);

    kernel.feedbackEnabled = true;
    kernel.fillModulationFeedbacks (&kernel.buffers, modulated);
    // 25 is reported as the position 0.25; only depth gets its display flag, though gain is listed
    // too.
    EXPECT_EQ (kernel.feedbackSlots[TestKernel::depth][0], 0.25f);
    EXPECT_TRUE (*kernel.modulationDisplayFlags[TestKernel::depth]);
    EXPECT_FALSE (*kernel.modulationDisplayFlags[TestKernel::gain]);
}

//==============================================================================
TEST (KernelClear, HappensOnceAtTheStartOfTheNextBlock)
{
    TestKernel kernel;
    kernel.init (2, 44100.0);
    // requestClear only marks the kernel; the clear runs in the next process call and is not
    // repeated in the one after.
    kernel.requestClear();
    EXPECT_EQ (kernel.clears.load(), 0);
    kernel.process (16, 0, 1);
    kernel.process (16, 0, 0);
    EXPECT_EQ (kernel.clears.load(), 1);
}

TEST (KernelClear, ValuesHandedOverBeforeItApplyAtOnceInTheBlockThatClears)
{
    TestKernel kernel;
    kernel.init (2, 48000.0);
    kernel.runBlock (64, TestKernel::gain);

    // A value changed on its own ramps in; one handed over with a whole new state does not.
    kernel.setParameter (TestKernel::gain, -12.0f);
    EXPECT_NE (kernel.runBlock (8, TestKernel::gain)[0], -12.0f);
    kernel.setParameter (TestKernel::gain, -6.0f);
    kernel.requestClear();
    EXPECT_EQ (kernel.runBlock (8, TestKernel::gain)[0], -6.0f);
}

TEST (KernelRandomize, DrawsValuesInRangeAndLeavesUnrandomizableAlone)
{
    TestKernel kernel;
    kernel.init (2, 44100.0);
    // Three entries are barred from drawing, so each round must return every other DSP parameter.
    kernel.parameterList->unrandomizable = {TestKernel::gain, TestKernel::mute, TestKernel::choice};

    for (int round = 0; round < 50; ++round)
    {
        const auto drawn = kernel.randomize();
        EXPECT_EQ (drawn.size(), kernel.getParameters()->getDSPParameters().size() - 3);

        for (const auto& [parameter, value] : drawn)
        {
            EXPECT_NE (parameter->index, TestKernel::gain);
            EXPECT_NE (parameter->index, TestKernel::mute);
            EXPECT_NE (parameter->index, TestKernel::choice);
            EXPECT_GE (value, parameter->min) << parameter->name;
            EXPECT_LE (value, parameter->max) << parameter->name;
            if (parameter->unit == ParameterUnit::Integer)
            {
                EXPECT_EQ (value, std::round (value)) << parameter->name;
            }
        }

        // Each randomize leads to one clear in the next block, so the count rises by one per
        // round.
        kernel.process (16, 0, 0);
        EXPECT_EQ (kernel.clears.load(), round + 1);
    }
}

//==============================================================================
namespace
{
// Kernel whose two-slot list either leaves slot 1 empty or skips initParameters, each breaking a
// setup rule the death tests expect DSPKernel to enforce.
class ForgetfulKernel : public DSPKernel
{
public:
    ForgetfulKernel (bool fillEverySlot, bool callInit)
    {
        class List : public ParameterList
        {
        public:
            List (bool fill)
                : ParameterList (2)
            {
                addTemplate (0, "Gain", ParameterTemplates().gain, 0.0f);
                if (fill)
                    addUI (1, "Meter");
            }
            std::vector<uint64_t> getFavourites() const override { return {}; }
        };

        allocParameters (std::make_unique<List> (fillEverySlot));
        if (callInit)
            initParameters();
    }

    void clear() override {}
    void updateParameter (unsigned long, float) override {}
};
} // namespace

TEST (KernelContractDeathTest, StopsOnAnEmptyParameterSlot)
{
    // Slot 1 is left empty, so building the kernel must abort with this message.
    EXPECT_DEATH (ForgetfulKernel (false, true), literally ("every index of the parameter list holds a parameter"));
}

TEST (KernelContractDeathTest, InitStopsWithoutInitParameters)
{
    ForgetfulKernel kernel (true, false);
    // Every slot is filled but initParameters was skipped, so init must abort.
    EXPECT_DEATH (kernel.init (2, 44100.0),
                  literally ("calls allocParameters first and initParameters last"));
}
