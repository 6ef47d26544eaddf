/*
 * Draws one or two level bars from a FeedbackSource. update compares each bar's value, and the bar
 * count, with what it last saw and repaints on any difference or while waiting. paint turns each
 * value into a level with levelOf and fills each bar from the top, bottom, middle or left
 * according to the flags.
 */
#include "JUCEui/UI/Controls/Meters/PeakMeterView.h"

#include "JUCEui/LookAndFeel/CommonLookAndFeel.h"

#include <cmath>

void PeakMeterView::update()
{
    const int bars = isStereo ? 2 : 1;
    bool changed = isStereo != lastStereo;
    lastStereo = isStereo;
    for (int i = 0; i < bars && levels.hasValues(); ++i)
    {
        const auto value = levels.read (static_cast<std::size_t> (i));
        auto& last = lastValues[static_cast<std::size_t> (i)];
        // NaN never equals itself, so a NaN on either side always counts as a change; lastValues
        // starts at -1 so the first ordinary reading repaints.
        if (value != last || std::isnan (value) || std::isnan (last))
        {
            last = value;
            changed = true;
        }
    }
    if (changed || isWaiting)
    {
        repaint();
        // waitCounter counts these repaints and serves paint as the phase of the waiting pulse.
        ++waitCounter;
    }
}

float PeakMeterView::levelOf (float v) const noexcept
{
    // A NaN reading shows as an empty bar.
    if (std::isnan (v))
        return 0.0f;
    if (isDecibel)
        return juce::jlimit (0.0f, 1.0f, ((v - 20.0f) / -80.0f + 1.0f) * 1.5f);
    // Symmetric meters keep the sign, so paint can fill up or down from the middle.
    return isSymmetric ? juce::jlimit (-1.0f, 1.0f, v) : juce::jlimit (0.0f, 1.0f, v);
}

void PeakMeterView::paint (juce::Graphics& g)
{
    const int bars = isStereo ? 2 : 1;
    const auto w = windowScale->getLineWidth();
    const auto width = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // Vertical meters with forceAdapt use 60% of the width, cut to whole pixels: 50 px gives 30.
    const auto meterWidth = ! isHorizontal && forceAdapt ? static_cast<float> (static_cast<int> (width * 0.6f)) : width;
    // Bars share the meter width after gaps of 2w between them: 30 px, stereo, w 1 gives bars of
    // 14.
    const auto b = (meterWidth - static_cast<float> (bars - 1) * 2.0f * w) / static_cast<float> (bars);
    // While waiting, the background alpha swings between 0.2 and 0.6 with the cosine of
    // waitCounter.
    const auto background = isWaiting ? juce::Colours::white.withAlpha ((std::cos (static_cast<float> (waitCounter) * 0.016f) + 1.0f) * 0.2f + 0.2f)
                                      : mainColour.withAlpha (0.15f);

    // Centres the meter: a width of 50 and a meter of 30 give a margin of 10.
    const int leftMargin = static_cast<int> (width - meterWidth) / 2; // whole pixels

    for (int i = 0; i < bars; ++i)
    {
        const auto x = static_cast<float> (leftMargin) + static_cast<float> (i) * (2.0f * w + b);
        g.setColour (background);
        g.fillRect (x, 0.0f, b, h);
        if (! levels.hasValues())
            continue;

        g.setColour (isGrey ? mainColour.withAlpha (CommonLookAndFeel::greyedOutOpacity) : mainColour);
        auto o = levelOf (levels.read (static_cast<std::size_t> (i)));
        if (isHorizontal)
            g.fillRect (x, 0.0f, b * o, h);
        else if (isSymmetric)
        {
            // A positive level fills up from the middle and a negative one down: h 40 and level
            // 0.5 fill y 10 to 20.
            const auto c = h / 2.0f;
            if (o > 0.0f)
                g.fillRect (x, c - c * o, b, c * o);
            else
                g.fillRect (x, c, b, c * std::abs (o));
        }
        else if (! isUp)
            g.fillRect (x, 0.0f, b, h * o);
        else
        {
            // The bar is filled from y = h * level to the bottom: level 0.25 and h 40 fill y 10 to
            // 40.
            o -= 1.0f;
            g.fillRect (x, h * (1.0f + o), b, -h * o);
        }
    }
}
