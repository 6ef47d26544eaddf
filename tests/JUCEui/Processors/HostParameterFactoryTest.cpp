/*
 * Checks how the test effect processor publishes its DSP parameters to a host: the list order, the
 * JUCE parameter type used for each, their ranges and defaults, and how values convert between
 * normalised positions, units and typed text. Each test builds a fresh TestEffectProcessor.
 * Parameters are read either through the host-facing list or by identifier from the value tree
 * state.
 */
#include "JUCEui/Processors/HostParameterFactory.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

TEST (HostParameterFactory, PublishesEveryDSPParameterInListOrderByUnit)
{
    TestEffectProcessor processor;
    // The cast selects the juce::AudioProcessor overload, which returns the list a host
    // enumerates.
    const auto& parameters = static_cast<juce::AudioProcessor&> (processor).getParameters();
    ASSERT_EQ (parameters.size(), 4) << "the display-only meter is not published";

    // A parameter of the wrong type at any position makes its cast null, and the ASSERT below
    // stops the test before any of them is dereferenced.
    auto* gain = dynamic_cast<juce::AudioParameterFloat*> (parameters[0]);
    auto* mix = dynamic_cast<juce::AudioParameterFloat*> (parameters[1]);
    auto* steps = dynamic_cast<juce::AudioParameterInt*> (parameters[2]);
    auto* enabled = dynamic_cast<juce::AudioParameterBool*> (parameters[3]);
    ASSERT_TRUE (gain != nullptr && mix != nullptr && steps != nullptr && enabled != nullptr);

    EXPECT_EQ (gain->getParameterID(), "Gain");
    EXPECT_EQ (gain->getName (100), "Gain");
    EXPECT_EQ (gain->getVersionHint(), 1);
    EXPECT_EQ (steps->getRange().getStart(), 0) << "0.5..3.9 is truncated toward zero";
    EXPECT_EQ (steps->getRange().getEnd(), 3);
    EXPECT_EQ (steps->get(), 2);
    EXPECT_TRUE (enabled->get());
    EXPECT_EQ (mix->range.start, 0.0f);
    EXPECT_EQ (mix->range.end, 100.0f);
    EXPECT_EQ (mix->range.interval, 0.0f);
    EXPECT_EQ (mix->range.skew, 1.0f);
    // Mix defaults to 50 in a 0..100 range, so its normalised position is 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter*> (mix)->getValue(), 0.5f);
    EXPECT_EQ (mix->getCurrentValueAsText(), "50%") << "texts come from the parameter";
    *gain = -12.0f;
    EXPECT_EQ (gain->getCurrentValueAsText(), "-12dB");
}

// Floats have no grid: any position reads back as itself, and values set in their own units land
// exactly (the grid of old held neither). Ints keep their whole steps and read their texts back.
TEST (HostParameterFactory, FloatsAreContinuousAndExactIntsKeepTheirSteps)
{
    TestEffectProcessor processor;
    auto& tree = processor.getValueTreeState();
    auto* gain = tree.getParameter ("Gain");

    // Arbitrary positions such as 0.12345 and 0.99951 must read back to within 1e-6, which a
    // stepped range would not allow.
    for (const auto normalised : {0.0f, 0.12345f, 0.5f, 0.7777f, 0.99951f, 1.0f})
    {
        gain->setValueNotifyingHost (normalised);
        EXPECT_NEAR (gain->getValue(), normalised, 1.0e-6f) << normalised;
    }

    for (const auto value : {0.0f, -6.0f, 1.5f, -60.0f, 24.0f})
    {
        // The unit value goes to a position and back through the tree's raw atomic, and it must
        // come back as exactly the same float: EXPECT_EQ, not a tolerance.
        gain->setValueNotifyingHost (gain->convertTo0to1 (value));
        EXPECT_EQ (tree.getRawParameterValue ("Gain")->load(), value);
    }

    // Floats report JUCE's default step count, which is what marks a parameter as continuous.
    EXPECT_EQ (gain->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
    auto* steps = tree.getParameter ("Steps");
    EXPECT_TRUE (steps->isDiscrete()) << "wrappers list its values";
    // The int range 0..3 holds four whole values, and the text "3" is its top, position 1.0.
    EXPECT_EQ (steps->getNumSteps(), 4);
    EXPECT_EQ (steps->getValueForText ("3"), 1.0f);
}

// Hosts hand in what the user typed in their own text fields, in any locale.
TEST (HostParameterFactory, FloatsReadTypedTextWithAPointOrADecimalComma)
{
    TestEffectProcessor processor;
    auto* gain = processor.getValueTreeState().getParameter ("Gain");

    for (const auto* text : {"-3.5", "-3,5", " -3,5 dB", "-3.5dB"})
        EXPECT_EQ (gain->convertFrom0to1 (gain->getValueForText (text)), -3.5f) << text;
    // Text with no number in it converts to 0 in the parameter's units.
    EXPECT_EQ (gain->convertFrom0to1 (gain->getValueForText ("loud")), 0.0f);
}
