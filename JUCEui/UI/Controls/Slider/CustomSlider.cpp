#include "JUCEui/UI/Controls/Slider/CustomSlider.h"

void CustomSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    lastMousePosition = virtualMousePosition = e.position;
    juce::Slider::mouseDown (e);
}

void CustomSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    const auto movement = e.position - lastMousePosition;
    lastMousePosition = e.position;
    virtualMousePosition += movement * (e.mods.isShiftDown() ? fineDragFactor : 1.0f);
    juce::Slider::mouseDrag (e.withNewPosition (virtualMousePosition));
}

void CustomSlider::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    juce::Slider::mouseUp (e.withNewPosition (virtualMousePosition));
}

void CustomSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (onResetToDefault == nullptr)
        juce::Slider::mouseDoubleClick (e);
    else if (! e.mods.isPopupMenu())
        onResetToDefault();
}

double ReverseSlider::proportionOfLengthToValue (double proportion)
{
    return juce::Slider::proportionOfLengthToValue (1.0 - proportion);
}

double ReverseSlider::valueToProportionOfLength (double value)
{
    return 1.0 - juce::Slider::valueToProportionOfLength (value);
}
