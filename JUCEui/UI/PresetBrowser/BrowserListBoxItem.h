#pragma once

#include "JUCEui/UI/PresetBrowser/BrowserItemButton.h"

class BrowserListBoxItemDelegate;

/** One row of the browser's lists: the icon button, the object's name and, for a user preset, the
    tag userTag at the row's end. The row itself takes
    no clicks, so a click selects the row in its list while a click on the star reaches the star.
    Message thread. */
class BrowserListBoxItem : public juce::Component
{
public:
    /** `delegate` (the list model) is borrowed. */
    explicit BrowserListBoxItem (BrowserListBoxItemDelegate* delegate);

    /** Shows `object` (null for an empty row): a preset's star follows its favourite flag and
        takes clicks; a folder's icon does not. */
    void setObject (PresetObject* object);
    [[nodiscard]] PresetObject* getObject() const noexcept { return object; }

    /** Takes the line width of `scale` for the icon. */
    void setScale (const WindowScale& scale) noexcept { button.setScale (scale); }

    [[nodiscard]] BrowserItemButton& getButton() noexcept { return button; }

    /** The tag that marks a user preset's row. */
    static constexpr const char* userTag = "USER";

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** The star was clicked: sets the preset's favourite flag to the star's state, then tells the
        delegate. Folders: nothing. */
    void updateToggleState();

    BrowserListBoxItemDelegate* delegate;
    PresetObject* object = nullptr;
    BrowserItemButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxItem)
};
