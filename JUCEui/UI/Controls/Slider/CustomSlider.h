#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The slider of the fader and knob controls. A right-button press is left to the control (it
    opens the control editor) and does not grab the slider. Dragging with Shift held moves the
    value ten times more finely. The tooltip text comes from the control. */
class CustomSlider : public juce::Slider
{
public:
    /** How much of a Shift-drag's mouse movement reaches the slider. */
    static constexpr float fineDragFactor = 0.1f;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Calls onResetToDefault when set, else the slider's own double-click behaviour. */
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** With a wheel step set, each notch moves the value by exactly one step (a stepped
        parameter's next value), as one gesture; else the slider's own wheel handling. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    juce::String getTooltip() override { return tooltipText != nullptr ? tooltipText() : juce::String(); }

    /** Puts the value back to its default on a double-click. */
    std::function<void()> onResetToDefault;

    /** Gives the tooltip shown while the mouse rests on the slider. */
    std::function<juce::String()> tooltipText;

    /** The value one wheel notch moves a stepped parameter by; 0 for a continuous one. */
    double wheelStep = 0.0;

private:
    // The slider sees a virtual mouse position that moves by the real movement, scaled down while
    // Shift is held, so switching Shift mid-drag never makes the value jump.
    juce::Point<float> lastMousePosition, virtualMousePosition;
    juce::Time lastWheelTime;
};

/** A slider whose position runs the other way: proportion 1 − p for the value at p. */
class ReverseSlider : public CustomSlider
{
public:
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;
};
