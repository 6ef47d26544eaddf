#pragma once

#include "JUCEui/LookAndFeel/ButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

/** Receives the page chosen in a PageSelector (the editor). */
class PageSelectorDelegate
{
public:
    virtual ~PageSelectorDelegate() = default;
    virtual void onPageSelected (int index) = 0;
};

/** A row of toggle buttons, one per page, shown when a design has two or more pages. */
class PageSelector : public juce::Component
{
public:
    explicit PageSelector (PageSelectorDelegate* delegate);
    ~PageSelector() override;

    /** One button per name; `selected` starts on. */
    void init (const std::vector<std::string>& names, int selected);

    [[nodiscard]] int getNumButtons() const noexcept { return static_cast<int> (buttons.size()); }
    [[nodiscard]] juce::ToggleButton& getButton (int index) { return *buttons.at (static_cast<std::size_t> (index)); }

    void resized() override;

private:
    PageSelectorDelegate* delegate;
    ButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
};
