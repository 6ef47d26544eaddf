/*
 * Checks the minimum column count the combo box popup asks for. It is one column plus one for each
 * full twenty items: 19 items give 1, 20 give 2, and 45 give 3.
 */
#include "JUCEui/LookAndFeel/ComboBoxLookAndFeel.h"

#include <gtest/gtest.h>

TEST (ComboBoxLookAndFeel, LongListsOpenInOneColumnPerStartedTwentyItems)
{
    const std::pair<int, int> cases[]{{19, 1}, {20, 2}, {45, 3}};

    for (const auto& [items, columns] : cases)
    {
        ComboBoxLookAndFeel look;
        juce::ComboBox box;
        juce::Label label;

        for (int id = 1; id <= items; ++id)
            box.addItem (juce::String (id), id);

        EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (box, label).getMinimumNumColumns(), columns) << items << " items";
    }
}
