/*
 * Checks the category tag selector's layout and selection. Tags sized from their text wrap into
 * centred rows of the selector's width or, in single-row mode, share one row of full height.
 * Selecting from code and highlighting leave the delegate silent, while toggling a tag reports the
 * whole new selection at once.
 */
#include "JUCEui/UI/PresetBrowser/CategoriesSelector.h"
#include "JUCEui/UI/PresetBrowser/CategoriesSelectorDelegate.h"

#include <gtest/gtest.h>

namespace
{
// Keeps every selection the selector reports, in order, so the test can count callbacks and
// compare each list.
struct RecordingSelectorDelegate : CategoriesSelectorDelegate
{
    void onSelectedCategoriesChanged (std::vector<juce::String> categories) override { reported.push_back (categories); }
    std::vector<std::vector<juce::String>> reported;
};
} // namespace

TEST (CategoriesSelector, TagsWrapIntoCentredRowsOrShareOneRow)
{
    CategoriesSelector selector;
    // Nine characters: each tag is 10 / 9.5 * 285 / 3 = 100 wide; two fit in 285, a third wraps.
    selector.setCategories ({"ambiences", "mixtures1", "mixtures2"});
    selector.setBounds (0, 0, 285, 60);
    const auto& tags = selector.getTags();

    // The first row's two tags take 200 of 285 pixels, so they start at (285 - 200) / 2 = 42 after
    // rounding down; the third tag, alone on the second row, starts at (285 - 100) / 2 = 92, and
    // each row is half of the 60-pixel height.
    EXPECT_EQ (tags[0]->getBounds(), juce::Rectangle<int> (42, 0, 100, 30));
    EXPECT_EQ (tags[1]->getBounds(), juce::Rectangle<int> (142, 0, 100, 30));
    EXPECT_EQ (tags[2]->getBounds(), juce::Rectangle<int> (92, 30, 100, 30));
    // Tag text shows in capitals, though the category was given in lower case.
    EXPECT_EQ (tags[0]->getButtonText(), "AMBIENCES");

    selector.setSingleRow (true);
    int width = 0;

    for (const auto& tag : tags)
    {
        EXPECT_EQ (tag->getY(), 0);
        EXPECT_EQ (tag->getHeight(), 60);
        width += tag->getWidth();
    }

    // In one row the tags spread over the full width; the 3-pixel tolerance allows for rounding
    // three tag widths.
    EXPECT_NEAR (width, 285, 3);
}

TEST (CategoriesSelector, ClicksEditTheSelectionAndHighlightingLeavesIt)
{
    CategoriesSelector selector;
    RecordingSelectorDelegate delegate;
    selector.setDelegate (&delegate);
    selector.setCategories ({"bass", "Vocal"});
    const auto& tags = selector.getTags();

    // Names match whatever their case, and the duplicate still ticks just the one tag; a selection
    // made from code does not call the delegate.
    selector.selectCategories ({"vocal", "vocal"});
    EXPECT_TRUE (tags[1]->getToggleState());
    EXPECT_TRUE (delegate.reported.empty());

    // Each synchronous toggle reports the full selection at once: first with Vocal gone, then with
    // only bass.
    tags[1]->setToggleState (false, juce::sendNotificationSync);
    tags[0]->setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (delegate.reported.size(), 2u);
    EXPECT_TRUE (delegate.reported[0].empty()) << "every copy of the category goes";
    EXPECT_EQ (delegate.reported[1], (std::vector<juce::String>{"bass"}));

    // Highlighting only recolours tag text, white for a highlighted tag and transparent for the
    // rest, and the clicked selection stays as it was.
    selector.highlightCategories ({"vocal"});
    EXPECT_EQ (tags[1]->findColour (juce::TextButton::textColourOffId), juce::Colours::white);
    EXPECT_EQ (tags[0]->findColour (juce::TextButton::textColourOffId), juce::Colours::transparentBlack);
    EXPECT_EQ (selector.getSelectedCategories(), (std::vector<juce::String>{"bass"}));
}
