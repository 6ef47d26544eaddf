/*
 * Gathers each column's FFT window from output blocks as they stream past. The constructor
 * zero-fills columns × windowSize floats, and each add() copies into every window the channel sum
 * of whichever frames of its block fall inside it, so frames that no block reaches stay silent.
 */
#include "tools/WavoloRender/SpectrogramInput.h"

#include <algorithm>

SpectrogramInput::SpectrogramInput (juce::int64 lengthFrames, double rate, int columnCount, int framesPerWindow)
    : length (lengthFrames)
    , sampleRate (rate)
    , columns (columnCount)
    , windowSize (framesPerWindow)
    , windows (static_cast<size_t> (columns) * static_cast<size_t> (windowSize), 0.0f)
{
}

void SpectrogramInput::add (const float* const* channels, int numChannels, juce::int64 start, int frames)
{
    const auto end = start + frames;

    for (int x = 0; x < columns; ++x)
    {
        // The window is centred on the column's share of the output: for 1000 frames in 4 columns,
        // column 0 centres on frame 125.
        const auto centre = static_cast<juce::int64> ((x + 0.5) / columns * static_cast<double> (length));
        const auto windowStart = centre - windowSize / 2;
        // This is the overlap of the block and the window; when they do not meet, first is not
        // below last and nothing is copied.
        const auto first = std::max (start, windowStart);
        const auto last = std::min (end, windowStart + windowSize);
        auto* window = windows.data() + static_cast<size_t> (x) * static_cast<size_t> (windowSize);

        for (auto frame = first; frame < last; ++frame)
        {
            float sample = 0.0f;

            for (int channel = 0; channel < numChannels; ++channel)
                sample += channels[channel][frame - start];

            window[frame - windowStart] = sample;
        }
    }
}
