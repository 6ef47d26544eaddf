#pragma once

#include "AudioStuff/Common/Parameters/Parameter.h"
#include "JUCEui/LookAndFeel/SliderLookAndFeel.h"
#include "JUCEui/UI/Controls/Slider/CustomSlider.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

/** A continuous parameter as a vertical fader (and, in KnobContainer, as a knob). The slider's
    range is the host parameter's; a drag, a double-click (back to the default) or the mouse wheel
    is one gesture and one undo step. While the kernel modulates the parameter, the look-and-feel
    shows where the modulation takes it. */
class SliderContainer : public UIContainer
{
public:
    /** `stepLabels`, when given, are shown instead of the value text (index = value). */
    SliderContainer (Parameter* parameter, std::string label, bool reversed, std::vector<std::string> stepLabels);

    /** Detaches the look-and-feel before the slider goes. */
    ~SliderContainer() override;

    void setParameter (ParameterBase* newParameter) override;

    /** Attaches the slider to its host parameter and takes its parameter's modulation feedback. */
    void attach (ParameterChangeHub& hub, const KernelFeedback& feedback) override;

    /** Takes a host value that arrived since the last tick and the kernel's modulation feedback;
        repaints only what changed. */
    void update() override;

    /** Narrows the slider by the title height. */
    void setForceAdapt (bool adapt);

    /** Lays the slider horizontally; `centredBar` makes the bar grow from the middle. */
    void setIsHorizontal (bool horizontal, bool centredBar);

    /** Shows `text` instead of the value text (empty for the value text). */
    void setValueText (const juce::String& text);

    /** The value text with its unit, as the tooltip and screen readers give it. */
    [[nodiscard]] juce::String getValueText() const;

    [[nodiscard]] CustomSlider& getSlider() noexcept { return *slider; }

    /** The step labels, when the slider shows them instead of values ("1/4"). */
    [[nodiscard]] juce::StringArray getItemNames() const override;

    void resized() override;

protected:
    /** Gives the slider the host parameter's range, texts and gestures. */
    void onAttached() override;
    void showHostValue (float value) override;
    [[nodiscard]] float stepDirection() const override;

    SliderLookAndFeel lookAndFeel;
    std::unique_ptr<CustomSlider> slider;

private:
    void updateModulationDisplay();

    bool forceAdapt = false;
    FeedbackSource modulation;
    float lastFeedback = 0.0f;
};
