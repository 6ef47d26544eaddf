#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CategoriesSelectorDelegate;

/** The product's preset categories as toggle tags. In the browser it filters the list and
    outlines the categories of the selected preset; in the save-as dialog, laid out in one row, it
    picks the categories of a new preset. Categories are compared in lower case, as presets hold
    them. Message thread. */
class CategoriesSelector : public juce::Component
{
public:
    CategoriesSelector();
    ~CategoriesSelector() override;

    /** Borrowed, may be null: clicks then still change the selection. */
    void setDelegate (CategoriesSelectorDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** All tags in one row (the save-as dialog) instead of wrapped rows. */
    void setSingleRow (bool shouldBeSingleRow);

    /** Takes the tag text size of `scale`, which must outlive this selector's use of it. */
    void setScale (const WindowScale& scale) noexcept { lookAndFeel.setScale (scale); }

    /** Creates one tag per category, in this order, captioned in upper case. Call once. */
    void setCategories (const std::vector<juce::String>& categories);

    /** Switches on exactly the tags whose categories are in `list`, without telling the delegate. */
    void selectCategories (const std::vector<juce::String>& list);

    /** Outlines the tags whose categories are in `list`; the selection does not change. */
    void highlightCategories (const std::vector<juce::String>& list);

    /** The selected categories, lower case, in the order they were switched on. */
    [[nodiscard]] const std::vector<juce::String>& getSelectedCategories() const noexcept { return selected; }

    /** The tags, in the order of the categories. */
    [[nodiscard]] const std::vector<std::unique_ptr<juce::ToggleButton>>& getTags() const noexcept { return tags; }

    void resized() override;

private:
    /** A tag was clicked: adds or removes its category and tells the delegate. */
    void updateToggleState (const juce::String& category, juce::ToggleButton& tag);
    void layOutSingleRow();
    void layOutWrapped();

    CategoriesSelectorDelegate* delegate = nullptr;
    std::vector<juce::String> selected;
    bool singleRow = false;
    PresetButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> tags;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoriesSelector)
};
