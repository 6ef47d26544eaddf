/*
 * Shows one toggle tag per category and keeps the list of selected categories in lower case.
 * Clicks go through updateToggleState, which edits that list and hands a copy to the delegate.
 * selectCategories and highlightCategories set states and colours from outside without reporting
 * anything. resized places the tags either in a single row, sized by caption length, or in centred
 * wrapped rows.
 */
#include "JUCEui/UI/PresetBrowser/CategoriesSelector.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/TextRules.h"
#include "JUCEui/UI/PresetBrowser/CategoriesSelectorDelegate.h"

#include <algorithm>

namespace
{
bool holds (const std::vector<juce::String>& list, const juce::String& category)
{
    return std::find (list.begin(), list.end(), category) != list.end();
}

juce::String categoryOf (const juce::ToggleButton& tag)
{
    // Tags are captioned in upper case, so lower-casing the caption gives back the category in the
    // case that presets hold it.
    return TextRules::toLowerCase (tag.getButtonText());
}

/** A tag's share of the width: its caption's length plus one. */
float weightOf (const juce::ToggleButton& tag)
{
    return static_cast<float> (tag.getButtonText().length()) + 1.0f;
}
} // namespace

CategoriesSelector::CategoriesSelector() = default;

CategoriesSelector::~CategoriesSelector()
{
    // Detaches each tag from lookAndFeel so that none keeps a pointer to it.
    for (auto& tag : tags)
        tag->setLookAndFeel (nullptr);
}

void CategoriesSelector::setSingleRow (bool shouldBeSingleRow)
{
    singleRow = shouldBeSingleRow;
    resized();
}

void CategoriesSelector::setCategories (const std::vector<juce::String>& categories)
{
    for (const auto& category : categories)
    {
        auto tag = std::make_unique<juce::ToggleButton> (TextRules::toUpperCase (category));
        tag->setColour (juce::TextButton::buttonColourId, Kelmor::background.brighter (0.04f));
        tag->setColour (juce::TextButton::buttonOnColourId, Kelmor::blue);
        // A tag that is off starts with transparent text; highlightCategories turns that colour
        // white for the categories it is given.
        tag->setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        tag->setLookAndFeel (&lookAndFeel);
        // The category is captured in its given case; updateToggleState lower-cases it.
        tag->onClick = [this, category, button = tag.get()]
        { updateToggleState (category, *button); };
        addAndMakeVisible (*tag);
        tags.push_back (std::move (tag));
    }

    resized();
}

void CategoriesSelector::selectCategories (const std::vector<juce::String>& list)
{
    for (auto& tag : tags)
        tag->setToggleState (holds (list, categoryOf (*tag)), juce::dontSendNotification);

    // The list is stored as given and replaces whatever earlier clicks had built up.
    selected = list;
}

void CategoriesSelector::highlightCategories (const std::vector<juce::String>& list)
{
    for (auto& tag : tags)
        tag->setColour (juce::TextButton::textColourOffId, holds (list, categoryOf (*tag)) ? juce::Colours::white : juce::Colours::transparentBlack);
}

void CategoriesSelector::updateToggleState (const juce::String& category, juce::ToggleButton& tag)
{
    const auto lowerCase = TextRules::toLowerCase (category);

    // Switching a tag on appends its category; switching it off removes every copy.
    if (tag.getToggleState())
        selected.push_back (lowerCase);
    else
        selected.erase (std::remove (selected.begin(), selected.end(), lowerCase), selected.end());

    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged (selected);
}

void CategoriesSelector::resized()
{
    if (singleRow)
        layOutSingleRow();
    else
        layOutWrapped();
}

void CategoriesSelector::layOutSingleRow()
{
    float totalWeight = 0.0f;

    for (const auto& tag : tags)
        totalWeight += weightOf (*tag);

    const auto width = static_cast<float> (getWidth());
    float x = 0.0f;

    for (auto& tag : tags)
    {
        // Captions PAD (weight 4) and BASS (weight 5) in a width of 90 take 40 and 50 pixels.
        const auto tagWidth = width * weightOf (*tag) / totalWeight;
        tag->setBounds (static_cast<int> (x), 0, static_cast<int> (tagWidth), getHeight());
        x += tagWidth;
    }
}

void CategoriesSelector::layOutWrapped()
{
    struct PlacedTag
    {
        juce::ToggleButton* tag;
        float x, width;
    };

    const auto width = static_cast<float> (getWidth());
    std::vector<std::vector<PlacedTag>> rows (1);
    float x = 0.0f;

    // Centres the last row: its tags start at (width - x) / 2.
    const auto centreRow = [&rows, &x, width]
    {
        for (auto& placed : rows.back())
            placed.x += (width - x) / 2.0f;
    };

    for (auto& tag : tags)
    {
        // A width of 570 gives 190 pixels per 9.5 weight units, so BASS (weight 5) is 100 wide. A
        // tag that would reach the right edge starts a new row.
        const auto tagWidth = weightOf (*tag) / 9.5f * width / 3.0f;

        if (x + tagWidth >= width)
        {
            centreRow();
            rows.emplace_back();
            x = 0.0f;
        }

        rows.back().push_back ({tag.get(), x, tagWidth});
        x += tagWidth;
    }

    centreRow();

    const auto rowCount = static_cast<float> (rows.size());
    const auto height = static_cast<float> (getHeight());

    // The rows share the height evenly: with a height of 60 and two rows, the second row sits at y
    // 30 and each row is 30 high.
    for (size_t row = 0; row < rows.size(); ++row)
        for (const auto& placed : rows[row])
            placed.tag->setBounds (static_cast<int> (placed.x), static_cast<int> (static_cast<float> (row) / rowCount * height), static_cast<int> (placed.width), static_cast<int> (height / rowCount));
}
