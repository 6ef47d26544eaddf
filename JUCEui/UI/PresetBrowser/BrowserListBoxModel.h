#pragma once

#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxItemDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class BrowserListBoxModelDelegate;
class PresetObject;

/** The rows of one of the browser's lists: presets or folders, borrowed from the preset manager.
    Rows alternate two shades and the selected row is blue; each row is a BrowserListBoxItem.
    Message thread. */
class BrowserListBoxModel : public juce::ListBoxModel,
                            private BrowserListBoxItemDelegate
{
public:
    BrowserListBoxModel() = default;

    /** Borrowed, may be null. */
    void setDelegate (BrowserListBoxModelDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** Replaces the rows. */
    void setElements (std::vector<PresetObject*> newElements) { elements = std::move (newElements); }
    [[nodiscard]] const std::vector<PresetObject*>& getElements() const noexcept { return elements; }

    /** The first row showing `object`, or -1. */
    [[nodiscard]] int getIndexOfElement (const PresetObject* object) const;

    /** Takes the rows' line width from `scale`, which must outlive the model's use of it. */
    void setScale (const WindowScale& scale) noexcept { windowScale = &scale; }

    int getNumRows() override { return static_cast<int> (elements.size()); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int row, bool isRowSelected, juce::Component* existingComponentToUpdate) override;
    void selectedRowsChanged (int lastRowSelected) override;

private:
    void onPresetFav (Preset* preset) override;

    BrowserListBoxModelDelegate* delegate = nullptr;
    std::vector<PresetObject*> elements;
    const WindowScale* windowScale = &WindowScale::unscaled();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxModel)
};
