#pragma once

#include "AudioStuff/Common/Parameters/ParameterUI.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"

/** A continuous or stepped parameter as a rotary knob, dragged up/down or sideways. With an
    activity entry, a dot at the knob's top right flashes when the kernel reports activity and
    fades over a few ticks. */
class KnobContainer : public SliderContainer
{
public:
    KnobContainer (Parameter* parameter, std::string label, bool reversed, std::vector<std::string> stepLabels);
    KnobContainer (Parameter* parameter, ParameterUI* activity, std::string label, bool reversed, std::vector<std::string> stepLabels);

    /** Attaches the knob as a slider, and takes the activity entry's feedback. */
    void attach (ParameterChangeHub& hub, const KernelFeedback& feedback) override;
    void update() override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    void updateActivity();

    ParameterUI* activityParameter = nullptr;
    FeedbackSource activitySource;
    float activity = 0.0f;
};
