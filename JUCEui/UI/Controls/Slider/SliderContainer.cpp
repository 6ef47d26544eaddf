/*
 * Turns one parameter into a fader or knob: the constructor picks a CustomSlider or a
 * ReverseSlider and gives it a look-and-feel that the control owns and registers. Once the base
 * class has attached a host parameter, onAttached gives the slider that parameter's range, texts
 * and gesture callbacks. A drag flows slider → onValueChange → attachment.setValue, between
 * onDragStart and onDragEnd. A host value flows the other way, update → showHostValue, without
 * notification. update also polls the kernel's modulation feedback, and resized places the slider
 * under the title row and sets how far a drag must travel.
 */
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"

#include <cmath>

SliderContainer::SliderContainer (Parameter* shownParameter, std::string label, bool reversed, std::vector<std::string> stepLabels)
    : UIContainer (shownParameter, std::move (label))
    , slider (reversed ? std::make_unique<ReverseSlider>() : std::make_unique<CustomSlider>())
{
    slider->setSliderStyle (juce::Slider::LinearVertical);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 78, 30);
    // A press leaves the value where it is; only the mouse's movement changes it.
    slider->setSliderSnapsToMousePosition (false);
    registerLookAndFeel (lookAndFeel);
    // The step labels live on the look-and-feel, so drawing, getValueText and getItemNames all
    // read the same list.
    lookAndFeel.valueLabels = std::move (stepLabels);
    lookAndFeel.parameter = shownParameter;
    slider->setLookAndFeel (&lookAndFeel);
    // Built each time it is asked for, so it always shows the current caption and value.
    slider->tooltipText = [this]
    { return juce::String (getDisplayName()) + ": " + getValueText(); };
    addAndMakeVisible (*slider);
}

SliderContainer::~SliderContainer()
{
    // Clears the slider's pointer to the member look-and-feel while both still exist.
    slider->setLookAndFeel (nullptr);
}

void SliderContainer::setParameter (ParameterBase* newParameter)
{
    UIContainer::setParameter (newParameter);
    // A parameter that is not a Parameter leaves the look-and-feel with null.
    lookAndFeel.parameter = dynamic_cast<Parameter*> (newParameter);
}

void SliderContainer::attach (ParameterChangeHub& hub, const KernelFeedback& feedback)
{
    UIContainer::attach (hub, feedback);
    // Only a successful attach takes a modulation source; otherwise modulation keeps its default
    // and update relies on its hasValues check.
    if (attachment.isAttached())
        modulation = feedback.sourceOf (parameter->index);
}

void SliderContainer::onAttached()
{
    slider->setTitle (getDisplayName());
    const auto range = attachment.getHostParameter()->getNormalisableRange();
    // The slider's mapping uses the host range's own conversions and snapping, so its proportion
    // equals the host's 0..1 and a skewed (for example logarithmic) range keeps its skew.
    slider->setNormalisableRange ({static_cast<double> (range.start), static_cast<double> (range.end),
                                   [range] (double, double, double proportion)
                                   { return static_cast<double> (range.convertFrom0to1 (static_cast<float> (proportion))); },
                                   [range] (double, double, double value)
                                   { return static_cast<double> (range.convertTo0to1 (static_cast<float> (value))); },
                                   [range] (double, double, double value)
                                   { return static_cast<double> (range.snapToLegalValue (static_cast<float> (value))); }});
    // A parameter of whole values (the synced rates) steps one value per wheel notch.
    slider->wheelStep = dynamic_cast<juce::AudioParameterFloat*> (attachment.getHostParameter()) == nullptr ? static_cast<double> (std::max (1.0f, range.interval)) : 0.0;
    slider->onResetToDefault = [this]
    {
        attachment.resetToDefault();
        // Without notification, so onValueChange does not send the reset value back to the
        // attachment as a second change.
        slider->setValue (attachment.getValue(), juce::dontSendNotification);
    };
    slider->textFromValueFunction = [this] (double value)
    { return attachment.getText (static_cast<float> (value)); };
    // Opening and closing the gesture around a drag turns every setValue in between into one undo
    // step.
    slider->onDragStart = [this]
    { attachment.beginGesture(); };
    slider->onDragEnd = [this]
    { attachment.endGesture(); };
    slider->onValueChange = [this]
    { attachment.setValue (static_cast<float> (slider->getValue())); };
}

void SliderContainer::showHostValue (float value)
{
    // No notification, so a value from the host is not echoed back through onValueChange.
    slider->setValue (value, juce::dontSendNotification);
}

float SliderContainer::stepDirection() const
{
    // The base class's key steps multiply by this, so a reversed slider steps the other way.
    return dynamic_cast<const ReverseSlider*> (slider.get()) != nullptr ? -1.0f : 1.0f;
}

void SliderContainer::update()
{
    UIContainer::update();
    updateModulationDisplay();
}

void SliderContainer::updateModulationDisplay()
{
    if (! modulation.hasValues())
        return;
    const auto feedback = modulation.read();
    // An unchanged reading returns early; a NaN never compares equal, so it always reaches the
    // look-and-feel.
    if (feedback == lastFeedback && ! std::isnan (feedback))
        return;
    lastFeedback = feedback;
    lookAndFeel.setModulatedValue (feedback, modulation.isModulationShown());
    slider->repaint();
}

void SliderContainer::setForceAdapt (bool adapt)
{
    forceAdapt = adapt;
    resized();
}

void SliderContainer::setIsHorizontal (bool horizontal, bool centredBar)
{
    slider->setSliderStyle (horizontal ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    lookAndFeel.centredBar = centredBar;
    resized();
}

void SliderContainer::setValueText (const juce::String& text)
{
    lookAndFeel.overrideText = text;
    slider->repaint();
}

juce::String SliderContainer::getValueText() const
{
    if (lookAndFeel.overrideText.isNotEmpty())
        return lookAndFeel.overrideText;
    const auto value = static_cast<float> (slider->getValue());
    if (! lookAndFeel.valueLabels.empty())
    {
        // Negative values clamp to index 0 and fractions truncate: 2.7 gives label 2; an index
        // past the list gives an empty text.
        const auto index = static_cast<std::size_t> (std::max (0.0f, value));
        return index < lookAndFeel.valueLabels.size() ? juce::String (lookAndFeel.valueLabels[index]) : juce::String();
    }
    return attachment.getText (value);
}

juce::StringArray SliderContainer::getItemNames() const
{
    juce::StringArray names;
    for (const auto& label : lookAndFeel.valueLabels)
        names.add (label);
    return names;
}

void SliderContainer::resized()
{
    layoutTitle();
    // A rotary knob ignores all four margins.
    const bool knob = slider->getSliderStyle() == juce::Slider::RotaryHorizontalVerticalDrag;
    const auto left = knob ? 0.0f : getLeftMargin();
    const auto right = knob ? 0.0f : getRightMargin();
    const auto top = knob ? 0.0f : getTopMargin();
    const auto bottom = knob ? 0.0f : getBottomMargin();
    const auto width = static_cast<float> (getWidth());
    const auto labelHeight = getLabelHeight();
    const auto available = width - (left + right);
    // Worked example: available 100.6 and a title row of 24 give 100 − 24 + 6 = 82 pixels.
    const auto sliderWidth = forceAdapt ? std::trunc (static_cast<float> (static_cast<int> (available)) - labelHeight + 6.0f) : available;
    const auto sliderHeight = static_cast<float> (static_cast<int> (static_cast<float> (getHeight()) - (bottom + top))) - labelHeight;
    // Centred horizontally and placed under the title row plus the top margin.
    slider->setBounds (static_cast<int> ((width - sliderWidth) / 2.0f), static_cast<int> (labelHeight + top),
                       static_cast<int> (sliderWidth), static_cast<int> (sliderHeight));
    // A drag over the slider's own length moves it over its whole range, so a fader's thumb
    // follows the mouse.
    const auto dragExtent = slider->isHorizontal() ? slider->getWidth() : slider->getHeight();
    // A knob uses a fixed 250 pixels; the lower bound of 1 keeps the sensitivity positive while
    // the slider has no size.
    slider->setMouseDragSensitivity (std::max (knob ? 250 : dragExtent, 1));
}
