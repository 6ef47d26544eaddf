#include "JUCEui/UI/Controls/Knob/KnobContainer.h"

#include "JUCEui/Processors/PluginProcessor.h"

#include <atomic>
#include <cmath>

KnobContainer::KnobContainer (Parameter* shownParameter, std::string label, bool reversed, std::vector<std::string> stepLabels)
    : KnobContainer (shownParameter, nullptr, std::move (label), reversed, std::move (stepLabels))
{
}

KnobContainer::KnobContainer (Parameter* shownParameter, ParameterUI* activity, std::string label, bool reversed, std::vector<std::string> stepLabels)
    : SliderContainer (shownParameter, std::move (label), reversed, std::move (stepLabels))
    , activityParameter (activity)
{
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

void KnobContainer::attach (juce::AudioProcessorValueTreeState& tree)
{
    SliderContainer::attach (tree);
    auto* processor = dynamic_cast<PluginProcessor*> (&tree.processor);
    if (activityParameter == nullptr || processor == nullptr || processor->getKernel() == nullptr)
        return;
    const auto& slots = processor->getKernel()->feedbackSlots;
    const auto index = static_cast<std::size_t> (activityParameter->index);
    if (index < slots.size() && slots[index] != nullptr)
    {
        activitySlot = slots[index].get();
        needsUpdate = true;
    }
}

void KnobContainer::update()
{
    SliderContainer::update();
    updateActivity();
}

void KnobContainer::updateActivity()
{
    if (activitySlot == nullptr)
        return;
    std::atomic_ref<float> slot (*activitySlot);
    const auto reported = slot.load (std::memory_order_relaxed);
    const auto old = activity;
    if (! (old > 0.0f) && ! (reported > 0.0f))
        return;
    if (reported > 0.0f)
    {
        activity = reported;
        slot.store (0.0f, std::memory_order_relaxed);
    }
    else
    {
        activity = old - 0.2f * (1.2f - old * old * old * old);
        if (reported > activity || std::isnan (activity))
            activity = reported;
    }
    repaint();
}

void KnobContainer::paintOverChildren (juce::Graphics& g)
{
    if (activitySlot == nullptr)
        return;
    const auto bounds = slider->getBounds().toFloat();
    const auto r = std::min (bounds.getWidth(), bounds.getHeight()) / 2.0f - getWindowScale().getVerticalMargin();
    const auto e = 0.24f * r;
    if (! (e > 0.0f))
        return;
    g.setColour (mainColour.withAlpha (juce::jlimit (0.0f, 1.0f, activity * 0.6f + 0.4f)));
    g.fillEllipse (bounds.getCentreX() + r - e, bounds.getCentreY() - r, e, e);
}
