#pragma once

#include "tools/WavoloRender/ModulationTrace.h"
#include "tools/WavoloRender/SpectrogramInput.h"

#include <juce_graphics/juce_graphics.h>

/** Draws a render for a musician: the output's spectrogram over time on a logarithmic frequency
    axis, the two crossover frequencies (as modulated) drawn over it, and one lane per LFO below. */
class SpectrogramPlot
{
public:
    /** Pixel columns of the spectrogram, and frames of each column's FFT window: the shape of
        the SpectrogramInput that draw() takes. */
    static constexpr int columns = 1192;
    static constexpr int fftSize = 4096;

    /** Draws the plot of a render's output (gathered with columns and fftSize) with the
        modulation trace of the same render. title is printed above the spectrogram. Message
        thread or any single thread. */
    static juce::Image draw (const SpectrogramInput& output, const ModulationTrace& trace, const juce::String& title);

private:
    static void drawSpectrogram (juce::Image& image, juce::Rectangle<int> area, const SpectrogramInput& output);
    static void drawCrossovers (juce::Graphics& g, juce::Rectangle<int> area, const ModulationTrace& trace, double lengthFrames);
    static void drawLane (juce::Graphics& g, juce::Rectangle<int> area, const ModulationTrace& trace, bool lfoA, double lengthFrames);
    static void drawAxes (juce::Graphics& g, juce::Rectangle<int> spectrogram, juce::Rectangle<int> timeAxis, double seconds);

    /** Vertical position of frequencyHz in area (20 Hz at the bottom, 20 kHz at the top). */
    static float frequencyToY (double frequencyHz, juce::Rectangle<int> area);

    /** Colour for a level in 0..1 (black through purple and orange to pale yellow). */
    static juce::Colour levelColour (float level);
};
