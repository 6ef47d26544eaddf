/*
 * Hosts a PeakMeterView under the container's title. It passes the view the entry's feedback
 * source, the window scale and the waiting state, and places it below the label inside the
 * margins; update goes straight to the view.
 */
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"

PeakMeterContainer::PeakMeterContainer (ParameterUI* shownParameter, std::string label)
    : UIContainer (shownParameter, std::move (label))
{
    // The meter has no host parameter to wake it, so it asks for updates from the start.
    needsUpdate = true;
    registerView (view);
    // Clicks pass through the view to the container.
    view.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (view);
}

void PeakMeterContainer::attach (ParameterChangeHub&, const KernelFeedback& feedback)
{
    if (parameter == nullptr)
        return;
    view.levels = feedback.sourceOf (parameter->index);
    view.setTitle (getDisplayName());
}

void PeakMeterContainer::setWindowScale (const WindowScale& scale)
{
    view.windowScale = &scale;
    UIContainer::setWindowScale (scale);
}

void PeakMeterContainer::setIsWaiting (bool waiting)
{
    view.isWaiting = waiting;
    // Restarts the pulse phase that paint derives from waitCounter.
    view.waitCounter = 0;
}

void PeakMeterContainer::resized()
{
    layoutTitle();
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto labelHeight = getLabelHeight();
    view.setBounds (juce::Rectangle<float> (left, top + labelHeight, static_cast<float> (getWidth()) - (getRightMargin() + left),
                                            static_cast<float> (getHeight()) - labelHeight - (getBottomMargin() + top))
                        .toNearestInt());
}
