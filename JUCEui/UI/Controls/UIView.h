#pragma once

#include "JUCEui/LookAndFeel/Kelmor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the drawing views that controls embed: a grey state and an accent colour. */
class UIView : public juce::Component
{
public:
    bool isGrey = false;
    juce::Colour mainColour = Kelmor::blue;
};
