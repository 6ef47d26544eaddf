/*
 * Feeds a ListBox from a vector of borrowed objects. It paints each row's background, hands the
 * list one BrowserListBoxItem per row, and passes selections and favourite toggles on to its
 * delegate.
 */
#include "JUCEui/UI/PresetBrowser/BrowserListBoxModel.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxItem.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxModelDelegate.h"

#include <algorithm>

int BrowserListBoxModel::getIndexOfElement (const PresetObject* object) const
{
    const auto found = std::find (elements.begin(), elements.end(), object);
    // Pointers are compared, so the first row holding this exact object wins; an object that is
    // not found gives -1.
    return found == elements.end() ? -1 : static_cast<int> (found - elements.begin());
}

void BrowserListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (row >= getNumRows())
        return;

    auto colour = Kelmor::background.brighter (row % 2 == 0 ? 0.04f : 0.08f);

    if (rowIsSelected)
        colour = Kelmor::blue;

    g.setColour (colour);
    g.fillRect (1, 1, width - 2, height - 2);
}

juce::Component* BrowserListBoxModel::refreshComponentForRow (int row, bool, juce::Component* existingComponentToUpdate)
{
    auto* item = dynamic_cast<BrowserListBoxItem*> (existingComponentToUpdate);

    // A reused item gets its scale and object set again each time, because the list can move it to
    // another row.
    if (item == nullptr)
    {
        // The list owns what it is given; a component of another kind is not reused.
        delete existingComponentToUpdate;
        item = new BrowserListBoxItem (this);
    }

    item->setScale (*windowScale);
    // Rows past the end get a null object and paint as empty rows.
    item->setObject (juce::isPositiveAndBelow (row, getNumRows()) ? elements[static_cast<size_t> (row)] : nullptr);
    return item;
}

void BrowserListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    // The list passes -1 when nothing is selected; neither that nor a row past the end is passed
    // on.
    if (lastRowSelected >= 0 && lastRowSelected < getNumRows() && delegate != nullptr)
        delegate->onItemSelected (this, elements[static_cast<size_t> (lastRowSelected)], lastRowSelected);
}

void BrowserListBoxModel::onPresetFav (Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetFav (preset);
}
