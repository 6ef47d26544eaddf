/*
 * Extends the JUCE slider in three ways. Popup-menu presses are skipped, and drags feed the base
 * slider a virtual mouse position that moves by fineDragFactor of the real movement while Shift is
 * held. A double-click can call a reset callback instead of the base behaviour, and the wheel can
 * move a stepped value by exactly one step. ReverseSlider mirrors the mapping between value and
 * position. mouseDown must seed the two positions before mouseDrag uses them.
 */
#include "JUCEui/UI/Controls/Slider/CustomSlider.h"

#include <cmath>

void CustomSlider::mouseDown (const juce::MouseEvent& e)
{
    // A right-button press is left to the control, so the base slider never starts a drag from it.
    if (e.mods.isPopupMenu())
        return;
    // Both positions start at the press, so the first drag measures its movement from here.
    lastMousePosition = virtualMousePosition = e.position;
    juce::Slider::mouseDown (e);
}

void CustomSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // Only the movement since the last event is scaled: a 20 px move with Shift adds 2 px to the
    // virtual position.
    const auto movement = e.position - lastMousePosition;
    lastMousePosition = e.position;
    virtualMousePosition += movement * (e.mods.isShiftDown() ? fineDragFactor : 1.0f);
    juce::Slider::mouseDrag (e.withNewPosition (virtualMousePosition));
}

void CustomSlider::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // Releasing at the virtual position keeps the final value where the last drag left it.
    juce::Slider::mouseUp (e.withNewPosition (virtualMousePosition));
}

void CustomSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // With a callback set, a right-button double-click does nothing.
    if (onResetToDefault == nullptr)
        juce::Slider::mouseDoubleClick (e);
    else if (! e.mods.isPopupMenu())
        onResetToDefault();
}

void CustomSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheelStep <= 0.0)
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }
    // The slider's own handling moves by a share of the range, which a stepped value rounds back
    // to where it was. Some systems send a notch twice with one time stamp: it counts once.
    const auto amount = (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    if (! isEnabled() || amount == 0.0f || e.mods.isAnyMouseButtonDown() || e.eventTime == lastWheelTime)
        return;
    lastWheelTime = e.eventTime;
    // With range 0–3, value 3 and step 1, a notch up gives jlimit (0, 3, 4) = 3, so the check
    // below returns without a gesture.
    const auto target = juce::jlimit (getMinimum(), getMaximum(), getValue() + (amount > 0.0f ? wheelStep : -wheelStep));
    if (target == getValue())
        return;
    // The scoped notification brackets setValue with drag start and end, so the change is one
    // gesture.
    const ScopedDragNotification gesture (*this);
    setValue (target, juce::sendNotificationSync);
}

double ReverseSlider::proportionOfLengthToValue (double proportion)
{
    // Proportion 0.25 reads the value the base slider has at 0.75.
    return juce::Slider::proportionOfLengthToValue (1.0 - proportion);
}

double ReverseSlider::valueToProportionOfLength (double value)
{
    return 1.0 - juce::Slider::valueToProportionOfLength (value);
}
