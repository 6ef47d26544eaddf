#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/Controls/ControlKeys.h"
#include "JUCEui/UI/Controls/HostParameterAttachment.h"
#include "JUCEui/UI/Controls/UIView.h"

#include <array>
#include <functional>
#include <optional>

/** Two frequency parameters as two handles on one bar, split by them into three coloured bands;
    handle positions are logarithmic in frequency. Dragging near a handle moves it by the mouse's
    movement (a press alone moves nothing), up to the other handle; dragging the middle band well
    away from both handles moves both, keeping the band's width, up to the ends. With both handles
    on one spot, a drag to the right takes the upper handle and a drag to the left the lower one.
    Shift refines a drag tenfold; a double-click puts both handles back to their defaults. Each drag
    and each double-click is one gesture and one undo step. The read-outs sit beside the handles,
    never under one nor under an LFO's marker. While an LFO moves a crossover, a marker shows where
    it is now.

    Each handle takes the keyboard focus on its own (Tab goes low, then high) and moves by the keys
    of every control, up to the other handle, one undo step per key. */
class DoubleSliderView : public UIView, public juce::TooltipClient
{
public:
    /** Which handles a press moves. */
    enum class DragMode
    {
        low,
        high,
        both,
        /** Both handles on one spot: the drag's direction picks one. */
        either,
        none
    };

    /** The attachments are owned by the control and must outlive the view. */
    DoubleSliderView (Parameter& low, Parameter& high, HostParameterAttachment& lowAttachment, HostParameterAttachment& highAttachment);
    ~DoubleSliderView() override;

    /** The components that take the keyboard focus for the low and the high handle. */
    [[nodiscard]] juce::Component& getLowHandle() noexcept { return lowHandle; }
    [[nodiscard]] juce::Component& getHighHandle() noexcept { return highHandle; }

    /** Called for Return or Space on a handle (the control opens the control editor). */
    std::function<void()> onActivate;

    /** Called after a key worked a handle. */
    std::function<void()> onKeyUsed;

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
    /** A handle's stand-in for the keyboard focus: it covers the handle, takes its keys, and
        leaves every mouse event to the view. */
    class HandleFocus : public juce::Component
    {
    public:
        HandleFocus (DoubleSliderView& view, bool isHigh);
        bool keyPressed (const juce::KeyPress& key) override;

    private:
        DoubleSliderView& view;
        bool isHigh;
    };

    [[nodiscard]] float positionOfMouse (float x) const;
    void performKeyAction (bool high, ControlKeys::Action action);
    void layoutHandles();
    void moveHandles (float position);
    void focusDraggedHandle();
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
    HandleFocus lowHandle{*this, false}, highHandle{*this, true};
};
