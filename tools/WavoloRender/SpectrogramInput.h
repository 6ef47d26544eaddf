#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** What a spectrogram plot takes from a render's main output, gathered while the output streams
    past so that the output itself need not be kept: for each pixel column, the channels' sum over
    the FFT window centred on the column's share of the output. */
class SpectrogramInput
{
public:
    /** Prepares for an output of `length` frames at sampleRate, drawn in `columns` columns with
        windows of windowSize frames. */
    SpectrogramInput (juce::int64 length, double sampleRate, int columns, int windowSize);

    /** Takes frames start .. start + frames of the output, one array per channel. */
    void add (const float* const* channels, int numChannels, juce::int64 start, int frames);

    /** The windowSize samples of column x (0 .. columns - 1), silent beyond the output's ends. */
    [[nodiscard]] const float* getWindow (int x) const noexcept { return windows.data() + static_cast<size_t> (x) * static_cast<size_t> (windowSize); }

    /** The output's length in frames. */
    [[nodiscard]] juce::int64 getLength() const noexcept { return length; }

    /** The output's sample rate. */
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }

    /** Number of columns. */
    [[nodiscard]] int getColumns() const noexcept { return columns; }

    /** Frames per window. */
    [[nodiscard]] int getWindowSize() const noexcept { return windowSize; }

private:
    juce::int64 length;
    double sampleRate;
    int columns, windowSize;
    std::vector<float> windows;
};
