#pragma once

#include "JUCEui/UI/Controls/FeedbackSource.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderView.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

/** Two frequency parameters (the crossovers) on one bar; see DoubleSliderView. Each of the three
    bands can be dimmed on its own (a muted band). */
class DoubleSliderContainer : public UIContainer
{
public:
    /** `colours` (three, when given) colour the low, middle and high band. */
    DoubleSliderContainer (Parameter* low, Parameter* high, std::string label, std::vector<juce::Colour> colours);

    /** Attaches the low crossover through the control's own attachment and the high one through
        a second. */
    void attach (ParameterChangeHub& hub, const KernelFeedback& feedback) override;

    /** Repaints when a host value arrived since the last tick, and shows where the LFOs have
        taken the crossovers (the kernel's feedback of the two parameters). */
    void update() override;

    using UIContainer::setIsGrey;

    /** Dims the bands whose flags are set (low, middle, high). */
    void setIsGrey (const std::vector<bool>& bands);

    void setWindowScale (const WindowScale& scale) override;
    void resized() override;

    /** The two handles, low then high. */
    [[nodiscard]] std::vector<juce::Component*> getFocusTargets() override;

    [[nodiscard]] DoubleSliderView& getView() noexcept { return *view; }

protected:
    void reportRightClick() override;

private:
    Parameter* lowParameter;
    Parameter* highParameter;
    HostParameterAttachment highAttachment;
    FeedbackSource lowModulation;
    FeedbackSource highModulation;
    std::unique_ptr<DoubleSliderView> view;
};
