#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/Controls/HostParameterBinding.h"
#include "JUCEui/UI/Controls/UIView.h"

#include <array>

/** Two frequency parameters as two handles on one bar, split by them into three coloured bands;
    handle positions are logarithmic in frequency. Dragging near a handle moves it; dragging the
    middle band well away from both handles moves both. Shift refines a drag tenfold; a
    double-click puts the handle(s) it would move back to their defaults. Each drag is one gesture
    and one undo step. */
class DoubleSliderView : public UIView, public juce::TooltipClient
{
public:
    /** Which handles a press moves. */
    enum class DragMode
    {
        low,
        high,
        both,
        none
    };

    /** The bindings are owned by the control and must outlive the view. */
    DoubleSliderView (Parameter& low, Parameter& high, HostParameterBinding& lowBinding, HostParameterBinding& highBinding);

    /** Takes the values that arrived since the last tick; true when anything changed. */
    bool takeHostValues();

    /** Position (0..1 of the width) of `frequency` in the range of `parameter`. */
    static float positionOf (float frequency, const Parameter& parameter);

    /** Frequency at `position` in the range of `parameter`, clamped to the range. */
    static float frequencyAt (float position, const Parameter& parameter);

    void setBandColours (const std::array<juce::Colour, 3>& colours);
    void setGreyBands (const std::array<bool, 3>& grey);
    void setWindowScale (const WindowScale& scale);

    [[nodiscard]] float getLowPosition() const noexcept { return lowPosition; }
    [[nodiscard]] float getHighPosition() const noexcept { return highPosition; }
    [[nodiscard]] const std::array<bool, 3>& getGreyBands() const noexcept { return greyBands; }
    [[nodiscard]] juce::String getValueText() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    juce::String getTooltip() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    [[nodiscard]] float positionOfMouse (float x) const;
    void moveHandles (float position);
    void beginGestures();
    void endGestures();
    void updateLabels();

    Parameter& lowParameter;
    Parameter& highParameter;
    HostParameterBinding& lowBinding;
    HostParameterBinding& highBinding;
    const WindowScale* windowScale = &WindowScale::unscaled();

    float lowPosition = 0.0f, highPosition = 0.0f;
    float downPosition = 0.0f, lowAtDown = 0.0f, highAtDown = 0.0f;
    DragMode dragMode = DragMode::none;
    bool lowGestureOpen = false, highGestureOpen = false;
    float lastMouseX = 0.0f, virtualMouseX = 0.0f;

    std::array<bool, 3> greyBands{false, false, false};
    std::array<juce::Colour, 3> bandColours{Kelmor::green, Kelmor::blue, Kelmor::red};
    juce::Label lowLabel, highLabel;
};
