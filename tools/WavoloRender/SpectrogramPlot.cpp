/*
 * Draws a fixed 1280 × 800 image. draw() cuts the canvas into a title bar, the spectrogram, two
 * LFO lanes and a time axis, then fills them in order, so the crossover lines land on top of the
 * spectrogram's pixels. drawSpectrogram turns each column window of the SpectrogramInput into a
 * Hann-windowed FFT spectrum in dB, scaled against the loudest bin of the whole render. The
 * crossover lines, the lanes and the time ticks place ModulationTrace frames along x by their
 * share of the output's length. frequencyToY maps frequencies to y on a log scale from 20 Hz to 20
 * kHz.
 */
#include "tools/WavoloRender/SpectrogramPlot.h"

#include "tools/WavoloRender/Fft.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int width = 1280;
constexpr int height = 800;
constexpr int leftMargin = 64;
constexpr int rightMargin = 24;
// 1280 - 64 - 24 = 1192 columns. drawSpectrogram asserts that the input was gathered for this
// width.
static_assert (SpectrogramPlot::columns == width - leftMargin - rightMargin);
constexpr double lowestHz = 20.0;
constexpr double highestHz = 20000.0;
constexpr float floorDb = -90.0f; // levels this far below the loudest bin are drawn black

const juce::Colour background{0xff101218};
const juce::Colour axisColour{0xffb8bcc8};
const juce::Colour lowCrossoverColour{0xff35d0ff};
const juce::Colour highCrossoverColour{0xff7dff8a};
const juce::Colour lfoAColour{0xffffb000};
const juce::Colour lfoBColour{0xffff5fa2};

juce::String frequencyLabel (double hz)
{
    // Values from 1000 Hz up are labelled in kHz with a k suffix. Lower values are labelled in
    // whole hertz.
    return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + "k" : juce::String (static_cast<int> (hz));
}
} // namespace

juce::Image SpectrogramPlot::draw (const SpectrogramInput& output, const ModulationTrace& trace, const juce::String& title)
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);

    // Slices come off the bottom in order: time axis 32, lane B 110, gap 8, lane A 110, gap 12.
    // That leaves 800 - 36 - 272 = 492 rows for the spectrogram.
    auto bounds = juce::Rectangle<int> (0, 0, width, height);
    auto titleArea = bounds.removeFromTop (36);
    bounds.removeFromLeft (leftMargin);
    bounds.removeFromRight (rightMargin);
    auto timeAxis = bounds.removeFromBottom (32);
    auto laneB = bounds.removeFromBottom (110);
    bounds.removeFromBottom (8);
    auto laneA = bounds.removeFromBottom (110);
    bounds.removeFromBottom (12);
    const auto spectrogram = bounds;

    // An empty output counts as one frame, so the x positions and seconds never divide by zero.
    const auto lengthFrames = static_cast<double> (std::max<juce::int64> (1, output.getLength()));
    const auto seconds = lengthFrames / output.getSampleRate();

    // The spectrogram is written straight into the pixels first, and everything after is vector
    // drawing through g over it.
    drawSpectrogram (image, spectrogram, output);
    drawCrossovers (g, spectrogram, trace, lengthFrames);
    drawLane (g, laneA, trace, true, lengthFrames);
    drawLane (g, laneB, trace, false, lengthFrames);
    drawAxes (g, spectrogram, timeAxis.withX (spectrogram.getX()).withWidth (spectrogram.getWidth()), seconds);

    g.setColour (axisColour);
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawText (title, titleArea.reduced (64, 0), juce::Justification::centredLeft);

    g.setFont (juce::Font (14.0f));
    // The legend takes the right 360 px of the title bar, inset by 24. The low label is
    // right-justified in its left 180 px and the high label in the rest.
    auto legend = titleArea.reduced (24, 0).removeFromRight (360);
    g.setColour (lowCrossoverColour);
    g.drawText ("low crossover", legend.removeFromLeft (180), juce::Justification::centredRight);
    g.setColour (highCrossoverColour);
    g.drawText ("high crossover", legend, juce::Justification::centredRight);
    return image;
}

void SpectrogramPlot::drawSpectrogram (juce::Image& image, juce::Rectangle<int> area, const SpectrogramInput& output)
{
    jassert (area.getWidth() == output.getColumns() && output.getWindowSize() == fftSize); // the input was gathered for another shape
    const Fft fft (fftSize);
    std::vector<std::complex<float>> data (fftSize);
    std::vector<float> window (fftSize);

    // Hann window: it tapers each window to zero at both ends, so a window that cuts through a
    // tone spreads less energy into distant bins.
    for (int i = 0; i < fftSize; ++i)
        window[static_cast<size_t> (i)] = 0.5f - 0.5f * std::cos (static_cast<float> (2.0 * M_PI * i / (fftSize - 1)));

    // One spectrum per pixel column, in dB.
    std::vector<std::vector<float>> columns (static_cast<size_t> (area.getWidth()), std::vector<float> (fftSize / 2, floorDb * 2));
    // The quietest possible bin is 10·log10(1e-20) = -200 dB, so the first bin measured always
    // replaces this start value.
    float loudest = -400.0f;

    // An empty output transforms no column. Every column then keeps its floorDb × 2 fill.
    for (int x = 0; x < area.getWidth() && output.getLength() > 0; ++x)
    {
        const auto* samples = output.getWindow (x);

        for (int i = 0; i < fftSize; ++i)
            data[static_cast<size_t> (i)] = {samples[i] * window[static_cast<size_t> (i)], 0.0f};

        // data is read back as the spectrum after this call.
        fft.perform (data);

        auto& column = columns[static_cast<size_t> (x)];

        // Only the lower half of the bins is kept, up to Nyquist, because a real input's upper
        // half mirrors it.
        for (int bin = 0; bin < fftSize / 2; ++bin)
        {
            const auto power = std::norm (data[static_cast<size_t> (bin)]);
            // The 1e-20 term keeps log10 finite for silent bins.
            column[static_cast<size_t> (bin)] = 10.0f * std::log10 (power + 1.0e-20f);
            loudest = std::max (loudest, column[static_cast<size_t> (bin)]);
        }
    }

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // At 48 kHz a bin spans 48000 / 4096 ≈ 11.7 Hz.
    const auto binHz = output.getSampleRate() / fftSize;

    for (int y = 0; y < area.getHeight(); ++y)
    {
        // The frequency band that this pixel row covers; the loudest bin in it is drawn.
        const auto top = lowestHz * std::pow (highestHz / lowestHz, 1.0 - static_cast<double> (y) / area.getHeight());
        const auto bottom = lowestHz * std::pow (highestHz / lowestHz, 1.0 - static_cast<double> (y + 1) / area.getHeight());
        // lastBin is clamped to at least firstBin, so every row reads one bin or more. The bottom
        // row at 48 kHz covers 20 to about 20.3 Hz, which gives bins floor(1.71) = 1 through
        // ceil(1.73) = 2.
        const auto firstBin = std::clamp (static_cast<int> (std::floor (bottom / binHz)), 0, fftSize / 2 - 1);
        const auto lastBin = std::clamp (static_cast<int> (std::ceil (top / binHz)), firstBin, fftSize / 2 - 1);
        // Rows that lie wholly above Nyquist draw level 0 rather than repeating the top bin that
        // the clamp falls back to.
        const auto aboveNyquist = bottom > output.getSampleRate() / 2.0;

        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto& column = columns[static_cast<size_t> (x)];
            float level = floorDb * 2;

            for (int bin = firstBin; bin <= lastBin; ++bin)
                level = std::max (level, column[static_cast<size_t> (bin)]);

            // The loudest bin maps to 1 and anything 90 dB or more below it maps to 0. With a
            // loudest bin of -10 dB, a level of -55 dB gives (-55 + 10 + 90) / 90 = 0.5.
            const auto normalised = aboveNyquist ? 0.0f : std::clamp ((level - loudest - floorDb) / -floorDb, 0.0f, 1.0f);
            pixels.setPixelColour (area.getX() + x, area.getY() + y, levelColour (normalised));
        }
    }
}

void SpectrogramPlot::drawCrossovers (juce::Graphics& g, juce::Rectangle<int> area, const ModulationTrace& trace, double lengthFrames)
{
    // An empty trace draws no crossover lines.
    if (trace.points.empty())
        return;

    for (const auto isLow : {true, false})
    {
        juce::Path path;

        for (size_t i = 0; i < trace.points.size(); ++i)
        {
            const auto& point = trace.points[i];
            // A point's x is its frame's share of the output length across the area's width.
            const auto x = area.getX() + static_cast<float> (point.frame / lengthFrames * area.getWidth());
            const auto y = frequencyToY (isLow ? point.lowCrossoverHz : point.highCrossoverHz, area);

            if (i == 0)
                path.startNewSubPath (x, y);
            else
                path.lineTo (x, y);
        }

        // The last point's frequency is held flat out to the right edge of the spectrogram.
        path.lineTo (static_cast<float> (area.getRight()), path.getCurrentPosition().y);
        g.setColour ((isLow ? lowCrossoverColour : highCrossoverColour).withAlpha (0.9f));
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }
}

void SpectrogramPlot::drawLane (juce::Graphics& g, juce::Rectangle<int> area, const ModulationTrace& trace, bool lfoA, double lengthFrames)
{
    const auto colour = lfoA ? lfoAColour : lfoBColour;
    g.setColour (juce::Colour (0xff1a1d26));
    // The lane's background, centre line and ±1 labels are drawn even when the trace is empty.
    g.fillRect (area);
    g.setColour (axisColour.withAlpha (0.3f));
    g.drawHorizontalLine (area.getCentreY(), static_cast<float> (area.getX()), static_cast<float> (area.getRight()));

    g.setColour (axisColour);
    g.setFont (juce::Font (12.0f));
    g.drawText ("+1", area.getX() - 40, area.getY(), 34, 14, juce::Justification::centredRight);
    g.drawText ("-1", area.getX() - 40, area.getBottom() - 14, 34, 14, juce::Justification::centredRight);

    if (! trace.points.empty())
    {
        juce::Path path;
        const auto inner = area.reduced (0, 4).toFloat();

        for (size_t i = 0; i < trace.points.size(); ++i)
        {
            const auto& point = trace.points[i];
            // Values are clamped to ±1 so the curve stays inside the lane.
            const auto value = std::clamp (lfoA ? point.lfoA : point.lfoB, -1.0f, 1.0f);
            const auto x = inner.getX() + static_cast<float> (point.frame / lengthFrames) * inner.getWidth();
            // +1 reaches the top of the inner area, which is inset 4 px. In a 110 px lane, 0.5
            // sits 0.5 × 102 / 2 = 25.5 px above the centre.
            const auto y = inner.getCentreY() - value * inner.getHeight() / 2.0f;

            if (i == 0)
                path.startNewSubPath (x, y);
            else
                path.lineTo (x, y);
        }

        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    g.setColour (colour);
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // The caption is drawn last, so it sits over the curve.
    g.drawText (lfoA ? trace.lfoACaption : trace.lfoBCaption, area.reduced (8, 4), juce::Justification::topLeft);
}

void SpectrogramPlot::drawAxes (juce::Graphics& g, juce::Rectangle<int> spectrogram, juce::Rectangle<int> timeAxis, double seconds)
{
    g.setFont (juce::Font (12.0f));

    for (const auto hz : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0})
    {
        const auto y = frequencyToY (hz, spectrogram);
        g.setColour (axisColour.withAlpha (0.25f));
        g.drawHorizontalLine (static_cast<int> (y), static_cast<float> (spectrogram.getX()), static_cast<float> (spectrogram.getRight()));
        g.setColour (axisColour);
        // Labels sit in the left margin, right-justified in 38 px ending 6 px before the
        // spectrogram.
        g.drawText (frequencyLabel (hz), spectrogram.getX() - 44, static_cast<int> (y) - 7, 38, 14, juce::Justification::centredRight);
    }

    g.drawText ("Hz", spectrogram.getX() - 44, spectrogram.getY() - 2, 38, 14, juce::Justification::centredRight);

    // A tick every second, or every tenth of a second for very short renders.
    const auto step = seconds > 2.0 ? std::ceil (seconds / 12.0) : 0.1 * std::ceil (seconds);

    // The 1e-9 slack keeps a final tick whose summed t lands a hair above seconds. The step > 0
    // test keeps the loop finite.
    for (double t = 0.0; t <= seconds + 1.0e-9 && step > 0.0; t += step)
    {
        const auto x = timeAxis.getX() + static_cast<int> (t / seconds * timeAxis.getWidth());
        g.setColour (axisColour.withAlpha (0.25f));
        g.drawVerticalLine (x, static_cast<float> (spectrogram.getY()), static_cast<float> (timeAxis.getY()));
        g.setColour (axisColour);
        g.drawText (juce::String (t, step < 1.0 ? 1 : 0) + " s", x - 30, timeAxis.getY() + 6, 60, 16, juce::Justification::centred);
    }
}

float SpectrogramPlot::frequencyToY (double frequencyHz, juce::Rectangle<int> area)
{
    // The position runs from 0 at 20 Hz to 1 at 20 kHz, with out-of-range frequencies clamped. 632
    // Hz, the geometric middle, lands at 0.5.
    const auto position = std::log (std::clamp (frequencyHz, lowestHz, highestHz) / lowestHz) / std::log (highestHz / lowestHz);
    return static_cast<float> (area.getBottom() - position * area.getHeight());
}

juce::Colour SpectrogramPlot::levelColour (float level)
{
    // A perceptual ramp through a few key colours, like the "magma" maps of plotting tools.
    static const juce::Colour keys[] = {juce::Colour (0xff000004), juce::Colour (0xff2c115f), juce::Colour (0xff721f81),
                                        juce::Colour (0xffb73779), juce::Colour (0xfff1605d), juce::Colour (0xfffeb078),
                                        juce::Colour (0xfffcfdbf)};
    constexpr int count = static_cast<int> (std::size (keys));
    // Seven keys make six segments. Level 0.5 gives position 3, which is keys[3] exactly. Capping
    // the index at count - 2 makes level 1 give keys[5] blended fully into keys[6], with no read
    // past the end.
    const auto position = std::clamp (level, 0.0f, 1.0f) * (count - 1);
    const auto index = std::min (static_cast<int> (position), count - 2);
    return keys[index].interpolatedWith (keys[index + 1], position - static_cast<float> (index));
}
