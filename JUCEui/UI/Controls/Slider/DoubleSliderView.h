#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/Controls/HostParameterAttachment.h"
#include "JUCEui/UI/Controls/UIView.h"

#include <array>
#include <optional>

/** Two frequency parameters as two handles on one bar, split by them into three coloured bands;
    handle positions are logarithmic in frequency. Dragging near a handle moves it by the mouse's
    movement (a press alone moves nothing), up to the other handle; dragging the middle band well
    away from both handles moves both, keeping the band's width, up to the ends. Shift refines a
    drag tenfold; a double-click puts both handles back to their defaults. Each drag and each
    double-click is one gesture and one undo step. The read-outs sit beside the handles, never
    under one. While an LFO moves a crossover, a marker shows where it is now. */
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

    /** The attachments are owned by the control and must outlive the view. */
    DoubleSliderView (Parameter& low, Parameter& high, HostParameterAttachment& lowAttachment, HostParameterAttachment& highAttachment);

    /** Takes the values that arrived since the last tick; true when anything changed. */
    bool takeHostValues();

    /** Shows where the low and the high crossover are now (Hz) while an LFO moves them; nothing for
        one that no LFO moves. Repaints only when a marker moved. Message thread. */
    void setModulatedFrequencies (std::optional<float> lowHz, std::optional<float> highHz);

    /** The positions (0..1) of the markers of the modulated crossovers; nothing where none shows. */
    [[nodiscard]] const std::array<std::optional<float>, 2>& getModulatedPositions() const noexcept { return modulatedPositions; }

    /** The read-outs of the low and the high crossover. */
    [[nodiscard]] const juce::Label& getLowLabel() const noexcept { return lowLabel; }
    [[nodiscard]] const juce::Label& getHighLabel() const noexcept { return highLabel; }

    /** The area a handle at `position` covers, in the view's coordinates. */
    [[nodiscard]] juce::Rectangle<float> handleArea (float position) const;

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
    void layoutLabels();
    void repaintMarker (std::optional<float> position);

    Parameter& lowParameter;
    Parameter& highParameter;
    HostParameterAttachment& lowAttachment;
    HostParameterAttachment& highAttachment;
    const WindowScale* windowScale = &WindowScale::unscaled();

    float lowPosition = 0.0f, highPosition = 0.0f;
    float downPosition = 0.0f, lowAtDown = 0.0f, highAtDown = 0.0f;
    DragMode dragMode = DragMode::none;
    bool lowGestureOpen = false, highGestureOpen = false;
    float lastMouseX = 0.0f, virtualMouseX = 0.0f;

    std::array<std::optional<float>, 2> modulatedPositions;
    std::array<bool, 3> greyBands{false, false, false};
    std::array<juce::Colour, 3> bandColours{Kelmor::green, Kelmor::blue, Kelmor::red};
    juce::Label lowLabel, highLabel;
};
