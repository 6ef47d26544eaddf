/*
 * Pins the width threshold of PresetButtonLookAndFeel: a toggle 4 pixels wide renders fully
 * transparent, and at 5 pixels some ink appears.
 */
#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"

#include "tests/JUCEui/LookAndFeel/RenderedComponent.h"

#include <gtest/gtest.h>

TEST (PresetButtonLookAndFeel, ToggleNarrowerThanFivePixelsDrawsNothing)
{
    PresetButtonLookAndFeel look;
    juce::ToggleButton tag ("BASS");
    tag.setLookAndFeel (&look);
    // Opaque button and text colours mean a blank render at width 4 comes from the width rule, not
    // from invisible colours.
    tag.setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    tag.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    tag.setSize (4, 20);
    EXPECT_TRUE (isTransparent (renderComponent (tag)));

    tag.setSize (5, 20);
    EXPECT_FALSE (isTransparent (renderComponent (tag)));

    tag.setLookAndFeel (nullptr);
}
