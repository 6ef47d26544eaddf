#pragma once

#include "JUCEui/LookAndFeel/WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresetObject;

/** The icon at the start of a browser row: a preset's favourite star (filled for a favourite,
    toggled by a click), or a folder's symbol (none for all presets, the user picture, a star for
    the favourites, a folder for a pack), which does not react. Message thread. */
class BrowserItemButton : public juce::ToggleButton
{
public:
    BrowserItemButton() = default;

    /** The row's object; borrowed, may be null. */
    void setObject (PresetObject* newObject) noexcept { object = newObject; }
    [[nodiscard]] PresetObject* getObject() const noexcept { return object; }

    /** Takes the line width of `scale`, which must outlive this button's use of it. */
    void setScale (const WindowScale& scale) noexcept { windowScale = &scale; }

    void paint (juce::Graphics& g) override;

private:
    PresetObject* object = nullptr;
    const WindowScale* windowScale = &WindowScale::unscaled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserItemButton)
};
