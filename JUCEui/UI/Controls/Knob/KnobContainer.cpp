/*
 * Turns a SliderContainer into a rotary knob. When given an activity entry, it also reads that
 * entry's kernel feedback on each update to drive a small dot over the knob's top right. attach
 * takes the source, updateActivity turns events into the activity level, and paintOverChildren
 * uses that level as the dot's opacity.
 */
#include "JUCEui/UI/Controls/Knob/KnobContainer.h"

#include <cmath>

KnobContainer::KnobContainer (Parameter* shownParameter, std::string label, bool reversed, std::vector<std::string> stepLabels)
    : KnobContainer (shownParameter, nullptr, std::move (label), reversed, std::move (stepLabels))
{
}

KnobContainer::KnobContainer (Parameter* shownParameter, ParameterUI* activity, std::string label, bool reversed, std::vector<std::string> stepLabels)
    : SliderContainer (shownParameter, std::move (label), reversed, std::move (stepLabels))
    , activityParameter (activity)
{
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

void KnobContainer::attach (ParameterChangeHub& hub, const KernelFeedback& feedback)
{
    SliderContainer::attach (hub, feedback);
    if (activityParameter == nullptr)
        return;
    activitySource = feedback.sourceOf (activityParameter->index);
    // Only a source with values raises needsUpdate; an empty one leaves the flag as the slider
    // left it.
    if (activitySource.hasValues())
        needsUpdate = true;
}

void KnobContainer::update()
{
    SliderContainer::update();
    updateActivity();
}

void KnobContainer::updateActivity()
{
    if (! activitySource.hasValues())
        return;
    const auto reported = activitySource.takeEvent();
    const auto old = activity;
    // With both levels zero, negative or NaN there is nothing to fade, so no repaint.
    if (! (old > 0.0f) && ! (reported > 0.0f))
        return;
    if (reported > 0.0f)
        activity = reported;
    else
    {
        // The fade is slow at first and then faster: 1 falls to 0.96, then to about 0.89. From 0.5
        // it falls to about 0.27, then 0.03, then below zero.
        activity = old - 0.2f * (1.2f - old * old * old * old);
        // Once the fade drops below the reported value, or turns NaN, activity settles on that
        // value, which ends the repaints at the check above.
        if (reported > activity || std::isnan (activity))
            activity = reported;
    }
    repaint();
}

void KnobContainer::paintOverChildren (juce::Graphics& g)
{
    if (! activitySource.hasValues())
        return;
    const auto bounds = slider->getBounds().toFloat();
    // e is the dot's diameter: a 100 by 80 slider with a margin of 4 gives r 36 and e 8.64. The
    // dot's box touches the top-right corner of the knob's square.
    const auto r = std::min (bounds.getWidth(), bounds.getHeight()) / 2.0f - getWindowScale().getVerticalMargin();
    const auto e = 0.24f * r;
    if (! (e > 0.0f))
        return;
    // Opacity runs from 0.4 at activity 0 to 1 at activity 1, clamped for values outside that
    // range.
    g.setColour (mainColour.withAlpha (juce::jlimit (0.0f, 1.0f, activity * 0.6f + 0.4f)));
    g.fillEllipse (bounds.getCentreX() + r - e, bounds.getCentreY() - r, e, e);
}
