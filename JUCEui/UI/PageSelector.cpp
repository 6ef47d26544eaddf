/*
 * Lays out one toggle button per page name in a row and reports a click to the delegate as that
 * button's index. init builds the buttons, puts them in one radio group so that only one stays on,
 * and styles them with the shared lookAndFeel. resized then splits the width evenly inside a
 * 1-pixel border.
 */
#include "JUCEui/UI/PageSelector.h"

PageSelector::PageSelector (PageSelectorDelegate* pageDelegate)
    : delegate (pageDelegate)
{
    lookAndFeel.useCustomColours = true;
    lookAndFeel.customTextOnColour = Kelmor::background;
    lookAndFeel.customTextOffColour = juce::Colours::white;
    lookAndFeel.customFillOnColour = Kelmor::white;
    lookAndFeel.customFillOffColour = Kelmor::blue;
}

PageSelector::~PageSelector()
{
    // Detaches every button from lookAndFeel so that none keeps a pointer to it.
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);
}

void PageSelector::init (const std::vector<std::string>& names, int selected)
{
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        auto button = std::make_unique<juce::ToggleButton> (names[i]);
        button->setLookAndFeel (&lookAndFeel);
        button->setRadioGroupId (1, juce::dontSendNotification);
        button->setToggleState (static_cast<int> (i) == selected, juce::dontSendNotification);
        button->onClick = [this, index = static_cast<int> (i)]
        {
            if (delegate != nullptr)
                delegate->onPageSelected (index);
        };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }
    resized();
}

void PageSelector::resized()
{
    if (buttons.empty())
        return;
    // With a width of 302 and three buttons, b is 100, so the buttons sit at x 1, 101 and 201 and
    // each is 100 wide.
    const auto b = static_cast<float> (std::max (0, getWidth() - 2)) / static_cast<float> (buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (static_cast<int> (1.0f + static_cast<float> (i) * b), 1, static_cast<int> (b), std::max (0, getHeight() - 2));
}
