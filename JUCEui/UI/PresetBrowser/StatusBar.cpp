/*
 * Draws a pack's download progress as a blue fill over that fraction of the width, with a white
 * outline whose width comes from the window scale, and shows the percentage centred in the middle
 * half.
 */
#include "JUCEui/UI/PresetBrowser/StatusBar.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

#include <cmath>

juce::String StatusBar::getText() const
{
    // The fraction is turned into a whole percentage by rounding, e.g. 0.374 gives 37.
    return "DOWNLOADING ... " + juce::String (std::round (progress * 100.0f)) + "%";
}

void StatusBar::paint (juce::Graphics& g)
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    g.setColour (Kelmor::blue);
    g.fillRect (0.0f, 0.0f, width * progress, height);
    g.setColour (juce::Colours::white);
    g.drawRect (0.0f, 0.0f, width, height, windowScale->getRectLineWidth());
    g.setFont (Kelmor::getFontRegular());
    g.drawText (getText(), juce::Rectangle<float> (0.25f * width, 0.0f, 0.5f * width, height), juce::Justification::centred, true);
}
