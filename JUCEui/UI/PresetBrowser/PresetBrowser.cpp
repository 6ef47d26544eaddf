/*
 * Shows the preset browser panel: an optional pack info view, a search field, the folder and
 * preset lists, the category tags and four action buttons, with the confirm and save-as dialogs
 * laid over them. Selections, searches, favourite stars and category changes all end up as calls
 * on the delegate, and the lists are filled only through setDirectories and setPresets. The
 * keyboard stays in the search field, whose key listener moves a quiet highlight through the
 * preset list. A save-as that would replace a user preset waits in pendingSaveAs until the confirm
 * dialog answers.
 */
#include "JUCEui/UI/PresetBrowser/PresetBrowser.h"

#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/Preset/Preset.h"
#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/Preset/PresetNameMatch.h"
#include "JUCEui/Preset/PresetNameRules.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowserDelegate.h"

#include <algorithm>

PresetBrowser::PresetBrowser (std::vector<juce::String> productCategories, bool shouldShowPackInfo)
    : categories (std::move (productCategories))
{
    // The pack info view exists only when asked for, and every later use checks it for null.
    if (shouldShowPackInfo)
    {
        packInfoView = std::make_unique<PresetPackInfoView>();
        addAndMakeVisible (*packInfoView);
    }

    // Without categories, neither the browser's selector nor the save-as dialog gets any tags.
    if (! categories.empty())
    {
        categoriesSelector.setDelegate (this);
        categoriesSelector.setCategories (categories);
        saveAsDialog.setCategories (categories);
        addAndMakeVisible (categoriesSelector);
    }

    searchField.setColour (juce::TextEditor::backgroundColourId, Kelmor::background.brighter (0.04f));
    searchField.setColour (juce::TextEditor::outlineColourId, Kelmor::background);
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, Kelmor::blue);
    searchField.setTextToShowWhenEmpty ("SEARCH...", juce::Colours::grey);
    searchField.setSelectAllWhenFocused (true);
    // Every edit of the search text goes straight to the delegate.
    searchField.onTextChange = [this]
    {
        if (delegate != nullptr)
            delegate->onSearchStringChanged (searchField.getText());
    };
    searchField.onEscapeKey = [this]
    { setVisible (false); };
    // The browser listens for keys on the search field, so keyPressed sees the arrow keys and
    // Return while typing continues there.
    searchField.addKeyListener (this);
    addAndMakeVisible (searchField);

    for (auto* list : {&directoryList, &presetList})
    {
        list->setColour (juce::ListBox::backgroundColourId, Kelmor::background.withAlpha (0.7f));
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Kelmor::blue);
        // The keyboard stays with the search field, which moves through the preset list itself.
        list->setWantsKeyboardFocus (false);
        addAndMakeVisible (*list);
    }

    directoryModel.setDelegate (this);
    presetModel.setDelegate (this);
    directoryList.setModel (&directoryModel);
    presetList.setModel (&presetModel);

    for (auto* button : {&saveButton, &saveAsButton, &deleteButton, &doneButton})
    {
        button->setLookAndFeel (&lookAndFeel);
        button->setColour (juce::TextButton::buttonColourId, Kelmor::background.brighter (0.04f));
        button->setColour (juce::TextButton::textColourOnId, Kelmor::blue);
        button->setColour (juce::TextButton::buttonOnColourId, Kelmor::background);
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    deleteButton.setColour (juce::TextButton::textColourOnId, Kelmor::red);
    doneButton.setColour (juce::TextButton::textColourOnId, juce::Colours::grey);

    saveButton.onClick = [this]
    { confirm (ConfirmDialog::overwritePreset, loadedPreset != nullptr ? loadedPreset->name : juce::String()); };
    deleteButton.onClick = [this]
    { confirm (ConfirmDialog::deletePreset, loadedPreset != nullptr ? loadedPreset->name : juce::String()); };
    saveAsButton.onClick = [this]
    { showSaveAsDialog(); };
    doneButton.onClick = [this]
    { setVisible (false); };

    // Save and Delete stay off until setSelectedPreset is given a user preset.
    saveButton.setEnabled (false);
    deleteButton.setEnabled (false);
    // Both dialogs start hidden, because addChildComponent does not make them visible.
    addChildComponent (confirmDialog);
    addChildComponent (saveAsDialog);
}

PresetBrowser::~PresetBrowser()
{
    // Undoes the key listener, the list models and the look-and-feel links while every member
    // still exists, so that nothing is left pointing at a destroyed part.
    searchField.removeKeyListener (this);
    directoryList.setModel (nullptr);
    presetList.setModel (nullptr);

    for (auto* button : {&saveButton, &saveAsButton, &deleteButton, &doneButton})
        button->setLookAndFeel (nullptr);
}

void PresetBrowser::setScale (const WindowScale& scale)
{
    lookAndFeel.setScale (scale);
    categoriesSelector.setScale (scale);
    directoryModel.setScale (scale);
    presetModel.setScale (scale);
    confirmDialog.setScale (scale);
    saveAsDialog.setScale (scale);
    saveAsDialog.getCategoriesSelector().setScale (scale);
    // Refreshing the lists lets each row pick up the new scale in refreshComponentForRow.
    updatePresetsContent();
}

//==============================================================================
void PresetBrowser::setDirectories (const std::vector<PresetDirectory*>& directories)
{
    directoryModel.setElements ({directories.begin(), directories.end()});
    updatePresetsContent();
}

void PresetBrowser::setPresets (const std::vector<Preset*>& presets)
{
    presetModel.setElements ({presets.begin(), presets.end()});
    updatePresetsContent();
}

void PresetBrowser::updatePresetsContent()
{
    // updateContent makes each list ask its model for the rows again; the preset list is also
    // repainted.
    directoryList.updateContent();
    presetList.updateContent();
    presetList.repaint();
}

void PresetBrowser::setSelectedDirectory (PresetDirectory* directory)
{
    const auto row = directoryModel.getIndexOfElement (directory);

    // An object that is not shown clears the selection. Selecting a new row reports it through
    // onItemSelected to the delegate, while an already selected row is left alone.
    if (row < 0)
        directoryList.deselectAllRows();
    else if (row != directoryList.getLastRowSelected())
        directoryList.selectRow (row);
}

void PresetBrowser::setSelectedPreset (Preset* preset)
{
    // The loaded preset is remembered even when the current list does not show it, so that
    // revealLoadedPreset can bring it back.
    loadedPreset = preset;
    const auto row = presetModel.getIndexOfElement (preset);

    if (row < 0)
        presetList.deselectAllRows();
    else if (row != presetList.getLastRowSelected())
        presetList.selectRow (row);

    // Only user presets can be overwritten or deleted.
    const auto isUser = preset != nullptr && preset->isUser();
    saveButton.setEnabled (isUser);
    deleteButton.setEnabled (isUser);

    // With no preset, the highlights, the pack info and the save-as dialog keep their last state.
    if (preset == nullptr)
        return;

    categoriesSelector.highlightCategories (preset->categories);

    if (packInfoView != nullptr)
        packInfoView->fillPackInfo (preset->directory);

    saveAsDialog.setSelectedPreset (preset);
}

void PresetBrowser::nextPreset (Preset* preset)
{
    const auto rows = presetModel.getNumRows();

    if (rows == 0)
        return;

    // A preset that is not in the list gives -1 + 1, the first row; going past the last row wraps
    // to row 0.
    const auto row = presetModel.getIndexOfElement (preset) + 1;
    selectPresetRow (row < rows ? row : 0);
}

void PresetBrowser::previousPreset (Preset* preset)
{
    const auto rows = presetModel.getNumRows();

    if (rows == 0)
        return;

    const auto row = presetModel.getIndexOfElement (preset);
    // A preset that is not found, or one on the first row, wraps to the last row: with 5 rows, row
    // 0 goes to row 4.
    selectPresetRow (row > 0 ? row - 1 : rows - 1);
}

void PresetBrowser::selectPresetRow (int row)
{
    // This selection reaches the delegate as onPresetSelected, because highlightingOnly is false
    // here.
    presetList.selectRow (row);
}

void PresetBrowser::showSaveAsDialog()
{
    saveAsDialog.setVisible (true);
}

void PresetBrowser::updateStatusBar()
{
    if (packInfoView != nullptr)
        packInfoView->updateStatusBar();
}

void PresetBrowser::confirm (ConfirmDialog::Action action, const juce::String& presetName)
{
    // Clearing any pending save-as first means an overwrite confirmation is read as a plain save,
    // unless askToReplace sets the pending save-as again.
    pendingSaveAs.reset();
    confirmDialog.setActionButton (action, presetName);
    confirmDialog.setVisible (true);
}

bool PresetBrowser::savingAsReplaces (const juce::String& name) const
{
    // Only user folders are searched. The cleaned name is matched against each folder's preset
    // names, and any match means that saving would replace a preset.
    for (auto* object : directoryModel.getElements())
    {
        const auto* directory = dynamic_cast<const PresetDirectory*> (object);

        if (directory == nullptr || directory->packInfo.type != PackInfo::user)
            continue;

        juce::StringArray names;

        for (const auto* preset : directory->presets)
            names.add (preset->name);

        if (PresetNameMatch::pick (PresetNameRules::cleaned (name), names) >= 0)
            return true;
    }

    return false;
}

//==============================================================================
void PresetBrowser::onItemSelected (BrowserListBoxModel* model, PresetObject* object, int)
{
    if (model == &directoryModel)
    {
        // A new folder clears the preset selection before the delegate hears of it.
        presetList.deselectAllRows();

        if (delegate != nullptr)
            delegate->onPresetDirectorySelected (dynamic_cast<PresetDirectory*> (object));
    }
    else if (model == &presetModel && ! highlightingOnly && delegate != nullptr)
    {
        // Arrow-key moves set highlightingOnly, so those selections load nothing.
        delegate->onPresetSelected (dynamic_cast<Preset*> (object));
    }
}

void PresetBrowser::onPresetFav (Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetFav (preset);
}

void PresetBrowser::onConfirm (ConfirmDialog::Action action)
{
    if (action == ConfirmDialog::deletePreset)
    {
        // After a delete nothing is selected, and Save and Delete stay off until another user
        // preset is set.
        presetList.deselectAllRows();
        saveButton.setEnabled (false);
        deleteButton.setEnabled (false);

        if (delegate != nullptr)
            delegate->onDeletePreset();

        return;
    }

    // Takes the pending save-as and clears it in one step, so that an answer is applied only once.
    // With none pending, the Save button's confirmation leads to onSavePreset.
    auto saveAs = std::exchange (pendingSaveAs, std::nullopt);

    if (delegate == nullptr)
        return;

    // The third argument is true only on this confirmed path; onSavePresetAs passes false.
    if (saveAs)
        delegate->onSavePresetAs (saveAs->name, saveAs->categories, true);
    else
        delegate->onSavePreset();
}

void PresetBrowser::onSavePresetAs (juce::String name, std::vector<juce::String> presetCategories)
{
    // A name that matches a user preset goes through the confirm dialog first; any other name is
    // saved at once.
    if (savingAsReplaces (name))
    {
        askToReplace (name, std::move (presetCategories));
        return;
    }

    if (delegate != nullptr)
        delegate->onSavePresetAs (name, presetCategories, false);
}

void PresetBrowser::askToReplace (juce::String name, std::vector<juce::String> presetCategories)
{
    // The pending save-as must be set after confirm, because confirm clears it.
    confirm (ConfirmDialog::overwritePreset, name);
    pendingSaveAs = PendingSaveAs{std::move (name), std::move (presetCategories)};
}

void PresetBrowser::onSelectedCategoriesChanged (std::vector<juce::String> selectedCategories)
{
    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged (selectedCategories);
}

//==============================================================================
bool PresetBrowser::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Up and Down move the highlight without loading anything; Return loads the highlighted row.
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        moveHighlight (key == juce::KeyPress::upKey ? -1 : 1);
        return true;
    }

    if (key == juce::KeyPress::returnKey)
    {
        const auto row = presetList.getLastRowSelected();

        if (row >= 0 && delegate != nullptr)
            delegate->onPresetSelected (dynamic_cast<Preset*> (presetModel.getElements()[static_cast<size_t> (row)]));

        return true;
    }

    // Other keys are left for the search field.
    return false;
}

void PresetBrowser::moveHighlight (int step)
{
    const auto rows = presetModel.getNumRows();

    if (rows == 0)
        return;

    const auto current = presetList.getLastRowSelected();
    // With 10 rows and none selected, Up picks row 9 and Down picks row 0. From row 9, Down stays
    // at row 9, because the highlight is clamped rather than wrapped.
    const auto row = current < 0 ? (step > 0 ? 0 : rows - 1) : juce::jlimit (0, rows - 1, current + step);
    // highlightingOnly is true only while selectRow runs, so onItemSelected skips the delegate for
    // this move.
    const juce::ScopedValueSetter<bool> quietly (highlightingOnly, true);
    presetList.selectRow (row);
}

//==============================================================================
void PresetBrowser::paint (juce::Graphics& g)
{
    // Opaque: the controls beneath must not show through the empty parts of the panel.
    g.setColour (Kelmor::blue.darker (2.0f));
    // The corners are rounded by 1.5% of the panel's height.
    g.fillRoundedRectangle (contentArea.toFloat(), 0.015f * static_cast<float> (contentArea.getHeight()));
}

void PresetBrowser::resized()
{
    // The base class's resized runs first, and everything below is placed inside contentArea.
    Overlay::resized();

    const auto x = static_cast<float> (contentArea.getX());
    const auto y = static_cast<float> (contentArea.getY());
    const auto W = static_cast<float> (contentArea.getWidth());
    const auto H = static_cast<float> (contentArea.getHeight());
    // The pack info view takes 30% of the width; p is a padding of 3% of the height, and each part
    // keeps hp, half of it, on its sides.
    const auto pw = 0.3f * W;
    const auto p = 0.03f * H;
    const auto hp = p / 2.0f;
    const auto place = [] (juce::Component& component, float left, float top, float width, float height)
    { component.setBounds (static_cast<int> (left), static_cast<int> (top), static_cast<int> (width), static_cast<int> (height)); };

    if (packInfoView != nullptr)
        place (*packInfoView, x + hp, y + hp, pw - p, H - p);

    const auto L = packInfoView != nullptr ? x + pw : x;
    const auto Lw = packInfoView != nullptr ? W - pw : W;
    // With H at 600, p is 18, a (the area above the buttons) is 534, the search row s is 58.74 and
    // the list rows are 53 high; the buttons get H - a - p, which is 48 pixels.
    const auto a = 0.89f * H;
    const auto s = 0.11f * a;
    // The folder list takes r of a: 0.89 without categories, otherwise 0.57, with the tags placed
    // below it from r + 0.11 of a.
    const auto r = categories.empty() ? 0.89f : 0.57f;
    // The presets take the right 65% of the remaining width, and the folders and tags take the
    // rest.
    const auto Pw = 0.65f * Lw;

    place (searchField, L + hp, y + hp, Lw - p, s - hp);
    place (directoryList, L + hp, y + s + hp, Lw - Pw - p, a * r - hp);
    place (presetList, L + Lw - Pw + hp, y + s + hp, Pw - p, a - s - hp);
    place (categoriesSelector, L + hp, y + a * (r + 0.11f) + hp, Lw - Pw - p, (1.0f - (r + 0.11f)) * a - hp);
    searchField.applyFontToAllText (Kelmor::getFontLight().withHeight (0.75f * s));
    directoryList.setRowHeight (std::max (1, static_cast<int> (0.1f * a)));
    presetList.setRowHeight (std::max (1, static_cast<int> (0.1f * a)));

    const auto margin = lookAndFeel.getScale().getHorizontalMargin();
    const auto listWidth = static_cast<int> (Lw);
    const int quarterWidth = listWidth / 4;
    const auto buttonWidth = static_cast<float> (quarterWidth) - margin - 0.25f * p;
    const auto buttonTop = y + a + hp;
    const auto buttonHeight = H - a - p;
    int index = 0;

    for (auto* button : {&saveButton, &saveAsButton, &deleteButton, &doneButton})
    {
        // The buttons start at quarters of the list width: with a width of 700, at 0, 175, 350 and
        // 525, each narrowed by the margin and a quarter of p.
        const int left = index++ * listWidth / 4;
        place (*button, L + static_cast<float> (left) + hp, buttonTop, buttonWidth, buttonHeight);
    }

    // Both dialogs cover the whole panel.
    confirmDialog.setBounds (contentArea);
    saveAsDialog.setBounds (contentArea);
}

void PresetBrowser::visibilityChanged()
{
    if (! isVisible())
        return;

    // The preset list is raised above the other parts, the dialogs above it, and the save-as
    // dialog ends up on top.
    presetList.toFront (false);
    confirmDialog.toFront (false);
    saveAsDialog.toFront (false);

    // Each opening starts without a search, so the list never hides the loaded preset behind an
    // old one.
    if (searchField.getText().isNotEmpty())
    {
        // The text is cleared without notification, so the delegate is told of the empty search
        // here instead.
        searchField.setText ({}, false);

        if (delegate != nullptr)
            delegate->onSearchStringChanged ({});
    }

    if (delegate != nullptr)
        delegate->onPresetBrowserShown();

    // With no folder chosen the list shows every preset: ALL shows chosen.
    if (directoryList.getNumSelectedRows() == 0)
        selectAllPresetsFolder();
    // This runs after the folder choice, so it can judge whether that folder shows the loaded
    // preset.
    revealLoadedPreset();
    searchField.grabKeyboardFocus();
}

void PresetBrowser::revealLoadedPreset()
{
    // A folder or categories that leave the loaded preset out give way to every preset.
    if (loadedPreset != nullptr && presetModel.getIndexOfElement (loadedPreset) < 0)
    {
        // The check is repeated after switching to all presets; only if the preset is still
        // missing while categories filter the list are the categories cleared.
        selectAllPresetsFolder();

        if (presetModel.getIndexOfElement (loadedPreset) < 0 && ! categoriesSelector.getSelectedCategories().empty())
        {
            // selectCategories reports to no one, so the change is reported by hand.
            categoriesSelector.selectCategories ({});
            onSelectedCategoriesChanged ({});
        }
    }

    // An unset or missing preset gives -1, and nothing scrolls.
    if (const auto row = presetModel.getIndexOfElement (loadedPreset); row >= 0)
        presetList.scrollToEnsureRowIsOnscreen (row);
}

juce::Component& PresetBrowser::getFocusTarget()
{
    // An open dialog keeps the focus; the save-as dialog comes first when both dialogs are open.
    if (saveAsDialog.isVisible())
        return saveAsDialog.getFocusTarget();
    if (confirmDialog.isVisible())
        return confirmDialog.getFocusTarget();
    return searchField;
}

void PresetBrowser::selectAllPresetsFolder()
{
    // Selects each all-presets folder found; if there are several, the last one stays selected.
    for (auto* object : directoryModel.getElements())
        if (const auto* directory = dynamic_cast<const PresetDirectory*> (object); directory != nullptr && directory->packInfo.type == PackInfo::allPresets)
            directoryList.selectRow (directoryModel.getIndexOfElement (object));
}

// The focus is moved only while the browser is on screen, so a hidden browser does not pull it
// away.
void PresetBrowser::focusGained (FocusChangeType)
{
    // A closed dialog hands the focus back here: typing goes to the search field again.
    if (isShowing())
        searchField.grabKeyboardFocus();
}
