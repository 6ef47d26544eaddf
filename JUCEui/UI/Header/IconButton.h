#pragma once

#include "JUCEui/UI/Controls/Icons/IconPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A button showing a stroked icon, drawn as a path at the button's current size (sharp at every
    scale and pixel density). Full opacity at rest, 0.9 under the mouse, 0.6 pressed, dimmed when
    disabled. */
class IconButton : public juce::Button
{
public:
    /** The stroke is size / 30 × `strokeFactor`; `mirrored` flips the icon left to right. */
    IconButton (const juce::String& name, std::unique_ptr<IconPath> icon, float strokeFactor, bool mirrored = false);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    std::unique_ptr<IconPath> icon;
    float strokeFactor;
    bool mirrored;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
