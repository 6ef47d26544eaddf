#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dropdown's "previous" and "next" arrows: a filled triangle with a soft shadow that shifts
    by a pixel while pressed. */
class CustomArrowButton : public juce::ArrowButton
{
public:
    /** `direction` in turns: 0 points right, 0.25 down, 0.5 left. */
    CustomArrowButton (const juce::String& name, float direction, juce::Colour colour);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    void setColor (juce::Colour newColour);

private:
    juce::Path arrow;
    juce::Colour colour;
};
