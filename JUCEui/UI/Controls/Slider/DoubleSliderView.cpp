#include "JUCEui/UI/Controls/Slider/DoubleSliderView.h"

#include "AudioStuff/Common/Parameters/NoteDomain.h"
#include "JUCEui/UI/Controls/Slider/CustomSlider.h"

#include <cmath>

namespace
{
// A press farther than this (as a fraction of the width) from both handles, between them, moves
// both handles.
constexpr float handleReach = 0.05f;

juce::String hertzText (float frequency)
{
    return juce::String (juce::roundToInt (frequency)) + " Hz";
}
} // namespace

DoubleSliderView::DoubleSliderView (Parameter& low, Parameter& high, HostParameterBinding& lowHost, HostParameterBinding& highHost)
    : lowParameter (low)
    , highParameter (high)
    , lowBinding (lowHost)
    , highBinding (highHost)
{
    for (auto* label : {&lowLabel, &highLabel})
    {
        label->setInterceptsMouseClicks (false, false);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (*label);
    }
    lowLabel.setJustificationType (juce::Justification::centredLeft);
    highLabel.setJustificationType (juce::Justification::centredRight);
}

float DoubleSliderView::positionOf (float frequency, const Parameter& parameter)
{
    const auto low = NoteDomain::noteFromFrequency (parameter.min);
    const auto high = NoteDomain::noteFromFrequency (parameter.max);
    return high > low ? (NoteDomain::noteFromFrequency (frequency) - low) / (high - low) : 0.0f;
}

float DoubleSliderView::frequencyAt (float position, const Parameter& parameter)
{
    const auto low = NoteDomain::noteFromFrequency (parameter.min);
    const auto high = NoteDomain::noteFromFrequency (parameter.max);
    return juce::jlimit (parameter.min, parameter.max, NoteDomain::frequencyFromNote (position * (high - low) + low));
}

bool DoubleSliderView::takeHostValues()
{
    float value = 0.0f;
    bool changed = false;
    if (lowBinding.takeChange (value))
    {
        lowPosition = positionOf (value, lowParameter);
        changed = true;
    }
    if (highBinding.takeChange (value))
    {
        highPosition = positionOf (value, highParameter);
        changed = true;
    }
    if (changed)
        updateLabels();
    return changed;
}

void DoubleSliderView::setBandColours (const std::array<juce::Colour, 3>& colours)
{
    bandColours = colours;
    repaint();
}

void DoubleSliderView::setGreyBands (const std::array<bool, 3>& grey)
{
    if (grey == greyBands)
        return;
    greyBands = grey;
    repaint();
}

void DoubleSliderView::setWindowScale (const WindowScale& scale)
{
    windowScale = &scale;
    resized();
}

juce::String DoubleSliderView::getValueText() const
{
    return hertzText (lowBinding.getValue()) + " / " + hertzText (highBinding.getValue());
}

juce::String DoubleSliderView::getTooltip()
{
    return "CROSSOVERS: " + getValueText();
}

void DoubleSliderView::updateLabels()
{
    lowLabel.setText (hertzText (lowBinding.getValue()), juce::dontSendNotification);
    highLabel.setText (hertzText (highBinding.getValue()), juce::dontSendNotification);
    repaint();
}

void DoubleSliderView::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto x1 = lowPosition * w;
    const auto x2 = highPosition * w;
    const auto dimmed = [] (juce::Colour colour, bool grey)
    { return grey ? colour.withAlpha (0.3f) : colour; };

    g.setColour (dimmed (bandColours[0], greyBands[0]));
    g.fillRect (0.0f, 0.0f, x1, h);
    g.setColour (dimmed (bandColours[1], greyBands[1] || isGrey));
    g.fillRect (x1, 0.0f, std::max (0.0f, x2 - x1), h);
    g.setColour (dimmed (bandColours[2], greyBands[2]));
    g.fillRect (x2, 0.0f, w - x2, h);

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (x1 - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
    g.fillRoundedRectangle (x2 - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
    g.drawRect (getLocalBounds().toFloat(), windowScale->getRectLineWidth());
}

void DoubleSliderView::resized()
{
    const auto font = windowScale->getValueFont();
    // The read-outs keep a little distance from the outline.
    const auto inset = juce::roundToInt (2.0f * windowScale->getHorizontalMargin());
    for (auto* label : {&lowLabel, &highLabel})
    {
        label->setFont (font);
        label->setBorderSize ({0, inset, 0, inset});
        label->setBounds (getLocalBounds());
    }
}

float DoubleSliderView::positionOfMouse (float x) const
{
    return getWidth() > 0 ? static_cast<float> (static_cast<int> (x)) / static_cast<float> (getWidth()) : 0.0f;
}

void DoubleSliderView::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    lastMouseX = virtualMouseX = e.position.x;
    const auto a = positionOfMouse (virtualMouseX);
    const auto d1 = std::abs (a - lowPosition);
    const auto d2 = std::abs (a - highPosition);
    if (lowPosition < a && a < highPosition && d1 > handleReach && d2 > handleReach)
    {
        dragMode = DragMode::both;
        downPosition = a;
        lowAtDown = lowPosition;
        highAtDown = highPosition;
    }
    else
    {
        dragMode = d1 < d2 ? DragMode::low : DragMode::high;
    }
    beginGestures();
    moveHandles (a);
}

void DoubleSliderView::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    virtualMouseX += (e.position.x - lastMouseX) * (e.mods.isShiftDown() ? CustomSlider::fineDragFactor : 1.0f);
    lastMouseX = e.position.x;
    moveHandles (positionOfMouse (virtualMouseX));
}

void DoubleSliderView::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    moveHandles (positionOfMouse (virtualMouseX));
    dragMode = DragMode::none;
    endGestures();
}

void DoubleSliderView::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || dragMode == DragMode::none)
        return;
    if (dragMode != DragMode::high)
        lowBinding.resetToDefault();
    if (dragMode != DragMode::low)
        highBinding.resetToDefault();
    // The release that follows must not move the handles back under the mouse.
    dragMode = DragMode::none;
}

void DoubleSliderView::moveHandles (float a)
{
    switch (dragMode)
    {
        case DragMode::low:
            lowPosition = a;
            lowBinding.setValue (frequencyAt (a, lowParameter));
            break;
        case DragMode::high:
            highPosition = a;
            highBinding.setValue (frequencyAt (a, highParameter));
            break;
        case DragMode::both:
        {
            const auto shift = downPosition - a;
            lowPosition = juce::jlimit (0.0f, 1.0f, lowAtDown - shift);
            highPosition = juce::jlimit (0.0f, 1.0f, highAtDown - shift);
            lowBinding.setValue (frequencyAt (lowPosition, lowParameter));
            highBinding.setValue (frequencyAt (highPosition, highParameter));
            break;
        }
        case DragMode::none:
            return;
    }
    repaint();
}

void DoubleSliderView::beginGestures()
{
    // One gesture per handle the press moves, together one undo step.
    lowGestureOpen = dragMode != DragMode::high;
    highGestureOpen = dragMode != DragMode::low;
    if (lowGestureOpen)
        lowBinding.beginGesture (true);
    if (highGestureOpen)
        highBinding.beginGesture (! lowGestureOpen);
}

void DoubleSliderView::endGestures()
{
    if (lowGestureOpen)
        lowBinding.endGesture();
    if (highGestureOpen)
        highBinding.endGesture();
    lowGestureOpen = highGestureOpen = false;
}

std::unique_ptr<juce::AccessibilityHandler> DoubleSliderView::createAccessibilityHandler()
{
    struct ReadOnlyValue : juce::AccessibilityTextValueInterface
    {
        explicit ReadOnlyValue (DoubleSliderView& v)
            : view (v)
        {
        }
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return view.getValueText(); }
        void setValueAsString (const juce::String&) override {}
        DoubleSliderView& view;
    };
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
                                                         juce::AccessibilityHandler::Interfaces{std::make_unique<ReadOnlyValue> (*this)});
}
