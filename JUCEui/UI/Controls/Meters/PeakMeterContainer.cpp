#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"

#include "JUCEui/Processors/PluginProcessor.h"

PeakMeterContainer::PeakMeterContainer (ParameterUI* shownParameter, std::string label)
    : UIContainer (shownParameter, std::move (label))
{
    needsUpdate = true;
    view.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (view);
}

void PeakMeterContainer::attach (juce::AudioProcessorValueTreeState& tree)
{
    auto* processor = dynamic_cast<PluginProcessor*> (&tree.processor);
    if (parameter == nullptr || processor == nullptr || processor->getKernel() == nullptr)
        return;
    const auto& slots = processor->getKernel()->feedbackSlots;
    const auto index = static_cast<std::size_t> (parameter->index);
    if (index < slots.size())
        view.values = slots[index].get();
    view.setTitle (getDisplayName());
}

void PeakMeterContainer::setMainColor (juce::Colour colour)
{
    UIContainer::setMainColor (colour);
    view.mainColour = colour;
    view.repaint();
}

void PeakMeterContainer::setIsGrey (bool grey)
{
    UIContainer::setIsGrey (grey);
    view.isGrey = grey;
    view.repaint();
}

void PeakMeterContainer::setWindowScale (const WindowScale& scale)
{
    view.windowScale = &scale;
    UIContainer::setWindowScale (scale);
}

void PeakMeterContainer::setIsWaiting (bool waiting)
{
    view.isWaiting = waiting;
    view.waitCounter = 0;
}

void PeakMeterContainer::resized()
{
    layoutTitle();
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto labelHeight = getLabelHeight();
    view.setBounds (juce::Rectangle<float> (left, top + labelHeight, static_cast<float> (getWidth()) - (getRightMargin() + left),
                                            static_cast<float> (getHeight()) - labelHeight - (getBottomMargin() + top))
                        .toNearestInt());
}
