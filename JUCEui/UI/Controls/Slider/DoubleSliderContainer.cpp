/*
 * Puts the low and high crossover parameters on one DoubleSliderView and sends the view's
 * activation and key use on to the delegate. The base class's attachment carries the low
 * crossover, and this container's own highAttachment carries the high one. Each tick, update pulls
 * host changes and the kernel's modulated frequencies into the view. Each method does nothing when
 * the view was never built, which happens when either parameter is null.
 */
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"

#include <cmath>
#include <optional>

DoubleSliderContainer::DoubleSliderContainer (Parameter* low, Parameter* high, std::string label, std::vector<juce::Colour> colours)
    : UIContainer (low, std::move (label))
    , lowParameter (low)
    , highParameter (high)
{
    jassert (low != nullptr && high != nullptr);
    // Without both parameters the view stays null, and every later method checks for that.
    if (low == nullptr || high == nullptr)
        return;
    // The base class's `attachment` goes in for the low crossover, and highAttachment for the high
    // one.
    view = std::make_unique<DoubleSliderView> (*low, *high, attachment, highAttachment);
    registerView (*view);
    // With fewer than three colours, the view keeps its default band colours.
    if (colours.size() >= 3)
        view->setBandColours ({colours[0], colours[1], colours[2]});
    view->juce::Component::setTitle ("CROSSOVERS");
    // The activate key on a handle opens the same editor as a right-click.
    view->onActivate = [this]
    { reportRightClick(); };
    view->onKeyUsed = [this]
    {
        if (delegate != nullptr)
            delegate->onControlKeyUsed();
    };
    addAndMakeVisible (*view);
}

void DoubleSliderContainer::attach (ParameterChangeHub& hub, const KernelFeedback& feedback)
{
    if (view == nullptr)
        return;
    // Only the high attachment and the two feedback sources are set up here; the low attachment is
    // left to UIContainer::attach below.
    highAttachment.attach (hub, highParameter->index);
    lowModulation = feedback.sourceOf (lowParameter->index);
    highModulation = feedback.sourceOf (highParameter->index);
    UIContainer::attach (hub, feedback);
    // The handles take the focus, not the bar.
    setWantsKeyboardFocus (false);
}

std::vector<juce::Component*> DoubleSliderContainer::getFocusTargets()
{
    if (view == nullptr)
        return {};
    return {&view->getLowHandle(), &view->getHighHandle()};
}

void DoubleSliderContainer::update()
{
    if (view == nullptr)
        return;
    // The returned flag is not needed here, because the view updates its read-outs itself when a
    // value changed.
    view->takeHostValues();
    // The kernel reports a crossover's modulated frequency in Hz, NaN while nothing moves it.
    const auto modulatedHz = [] (const FeedbackSource& source)
    {
        const auto hz = source.read();
        // Without values, or with NaN, the result is nullopt and the view hides that marker; a
        // reading of 850 places the marker at 850 Hz on the bar.
        return source.hasValues() && ! std::isnan (hz) ? std::optional<float> (hz) : std::nullopt;
    };
    view->setModulatedFrequencies (modulatedHz (lowModulation), modulatedHz (highModulation));
}

void DoubleSliderContainer::setIsGrey (const std::vector<bool>& bands)
{
    // With fewer than three flags, the call is ignored and the previous dimming stays.
    if (view != nullptr && bands.size() >= 3)
        view->setGreyBands ({bands[0], bands[1], bands[2]});
}

void DoubleSliderContainer::setWindowScale (const WindowScale& scale)
{
    // The view lays out its read-outs with the new scale at once.
    if (view != nullptr)
        view->setWindowScale (scale);
    UIContainer::setWindowScale (scale);
}

void DoubleSliderContainer::resized()
{
    // The title is laid out even when there is no view.
    layoutTitle();
    if (view == nullptr)
        return;
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto labelHeight = getLabelHeight();
    // With width 200, left margin 4 and right margin 4, the view is 192 wide; its height loses the
    // label and both vertical margins.
    view->setBounds (juce::Rectangle<float> (left, top + labelHeight, static_cast<float> (getWidth()) - (getRightMargin() + left),
                                             static_cast<float> (getHeight()) - labelHeight - (getBottomMargin() + top))
                         .toNearestInt());
}

void DoubleSliderContainer::reportRightClick()
{
    if (delegate == nullptr || view == nullptr)
        return;
    // Both crossovers are reported together, so the editor offers both.
    delegate->onRightClickOnControl ({ControlParameter (captionOf (*lowParameter), lowParameter), ControlParameter (captionOf (*highParameter), highParameter)});
}
