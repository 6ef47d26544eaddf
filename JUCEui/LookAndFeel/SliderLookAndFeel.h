#pragma once

#include "JUCEui/LookAndFeel/CommonLookAndFeel.h"

#include <string>
#include <vector>

/** The look of knobs and bar sliders. A knob is a ring whose gap and indicator dot turn with the
    value, with the value text inside; a bar is filled with a gradient up to (or, centred, from the
    middle to) the value. A thin secondary arc or bar shows where modulation currently takes the
    value. The value text is drawn here, never by a text box.

    Knobs and bars repaint on every timer tick while modulation runs, so their geometry is kept in
    paths that are rebuilt only when the value, the bounds, the window scale or the modulation
    change. One look-and-feel per control. Message thread. */
class SliderLookAndFeel : public CommonLookAndFeel
{
public:
    SliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The whole slider is the slider area; there is no text box. */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** Shows (or hides) the modulated position, a proportion 0..1 of the range. */
    void setModulatedValue (float value, bool show);

    /** The text shown for the slider's value: overrideText when set, else the entry of
        valueLabels at the value's whole part (no text outside the list), else the parameter's
        text. */
    [[nodiscard]] std::string textValue (const juce::Slider&) const;

    /** The ring (knob) or bar drawn last. */
    [[nodiscard]] const juce::Path& getShapePath() const noexcept { return shapePath; }

    /** The modulation arc or bar drawn last; empty while modulation is hidden. */
    [[nodiscard]] const juce::Path& getModulationPath() const noexcept { return modulationPath; }

    //==============================================================================
    /** When not empty, shown instead of the value text. */
    juce::String overrideText;

    /** When not empty, the value text is the label at index (int) value. */
    std::vector<std::string> valueLabels;

    /** Draw the picture named by imageName instead of the value text. The pictures belong to
        controls this product does not have, so none is drawn: the knob or bar shows no text. */
    bool imageMode = false;

    /** Horizontal bars grow from the middle and show a thumb instead of the value text. */
    bool centredBar = false;

    /** The picture drawn in image mode. */
    std::string imageName;

private:
    /** Clears the cached paths when the value, the area or the window scale changed since they
        were built. */
    void refreshCache (const juce::Slider&, juce::Rectangle<int> area);

    double cachedValue = 0.0;
    juce::Rectangle<int> cachedArea;
    float cachedScaleRatio = 0.0f;

    bool showModulation = false;
    float modulatedValue = 0.0f;

    juce::Path shapePath;
    juce::Path modulationPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};
