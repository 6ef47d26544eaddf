#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"
#include "JUCEui/UI/Overlays/ConfirmDialog.h"
#include "JUCEui/UI/Overlays/ConfirmDialogDelegate.h"
#include "JUCEui/UI/Overlays/Overlay.h"
#include "JUCEui/UI/Overlays/SaveAsDialog.h"
#include "JUCEui/UI/Overlays/SaveAsDialogDelegate.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxModel.h"
#include "JUCEui/UI/PresetBrowser/BrowserListBoxModelDelegate.h"
#include "JUCEui/UI/PresetBrowser/CategoriesSelector.h"
#include "JUCEui/UI/PresetBrowser/CategoriesSelectorDelegate.h"
#include "JUCEui/UI/PresetBrowser/PresetPackInfoView.h"

#include <memory>
#include <optional>

class Preset;
class PresetDirectory;
class PresetBrowserDelegate;

/** The overlay in which the user picks a folder and a preset, filters the list by categories and a
    search text, marks favourites, and saves, saves as or deletes user presets. It keeps no preset
    state of its own beyond its lists' selected rows: every request goes to its delegate (the
    header), and the lists come back through setDirectories, setPresets and setSelectedPreset.

    SAVE and DELETE are enabled only while the preset last passed to setSelectedPreset is a user
    preset; both ask first. SAVE AS asks first when it replaces a listed user preset (savingAsReplaces),
    and asks again when the save finds one that appeared or changed since (askToReplace),
    and the save-as dialog accepts only names that PresetNameRules accepts.

    Each opening clears the search, lets the delegate read the user folders and favourites again,
    and shows the loaded preset: when the folder or categories chosen leave it out, the browser
    turns to ALL and, if need be, clears the categories, then scrolls to its row.

    Keyboard: when the browser opens, typing goes to the search field; Up and Down move the
    highlight in the preset list, Return loads the highlighted preset, Escape closes the browser
    (or the open dialog). Message thread. */
class PresetBrowser : public Overlay,
                      private BrowserListBoxModelDelegate,
                      private ConfirmDialogDelegate,
                      private SaveAsDialogDelegate,
                      private CategoriesSelectorDelegate,
                      private juce::KeyListener
{
public:
    /** `categories` are the product's preset categories (none: no category selector);
        `showPackInfo` shows the pack information panel, which exists only then. Like every
        component it starts hidden. */
    PresetBrowser (std::vector<juce::String> categories, bool showPackInfo);
    ~PresetBrowser() override;

    /** Borrowed, may be null (every request then does nothing). */
    void setDelegate (PresetBrowserDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** The preset file extension (without the dot), which the save-as dialog's name rules count in
        a name's length: pass the preset manager's getPresetExtension(). */
    void setPresetExtension (const juce::String& extension) { saveAsDialog.setPresetExtension (extension); }

    /** Takes the size rules of `scale`, which must outlive the browser's use of it. */
    void setScale (const WindowScale& scale);

    /** Replaces the folder list. */
    void setDirectories (const std::vector<PresetDirectory*>& directories);

    /** Replaces the preset list (the preset manager's filtered presets). */
    void setPresets (const std::vector<Preset*>& presets);

    /** Refreshes both lists from their models. */
    void updatePresetsContent();

    /** Selects `directory`'s row (none when it is not listed). */
    void setSelectedDirectory (PresetDirectory* directory);

    /** Shows `preset` as the loaded one: selects and reveals its row, enables SAVE and DELETE
        exactly for a user preset, outlines its categories, shows its folder in the pack panel and
        pre-fills the save-as dialog. Null: nothing is loaded, SAVE and DELETE are disabled. */
    void setSelectedPreset (Preset* preset);

    /** Selects the row after `preset`'s (the first after the last, or when it is not listed); the
        selection loads it through the delegate. Nothing for an empty list. */
    void nextPreset (Preset* preset);

    /** Selects the row before `preset`'s (the last before the first, or when it is not listed). */
    void previousPreset (Preset* preset);

    /** Opens the save-as dialog (also what SAVE means while no user preset is loaded). */
    void showSaveAsDialog();

    /** Asks whether saving as `name` may replace the user preset of that name; the answer yes
        saves as `name` with `categories`, the replacement confirmed. Also asked when a save as
        finds that a preset of that name appeared or changed since the list was read. */
    void askToReplace (juce::String name, std::vector<juce::String> categories);

    /** Copies the pack panel's download progress, if it is shown; called on every editor tick. */
    void updateStatusBar();

    //==============================================================================
    [[nodiscard]] juce::TextEditor& getSearchField() noexcept { return searchField; }
    [[nodiscard]] juce::ListBox& getPresetList() noexcept { return presetList; }
    [[nodiscard]] juce::ListBox& getDirectoryList() noexcept { return directoryList; }
    [[nodiscard]] juce::TextButton& getSaveButton() noexcept { return saveButton; }
    [[nodiscard]] juce::TextButton& getSaveAsButton() noexcept { return saveAsButton; }
    [[nodiscard]] juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    [[nodiscard]] juce::TextButton& getDoneButton() noexcept { return doneButton; }
    [[nodiscard]] ConfirmDialog& getConfirmDialog() noexcept { return confirmDialog; }
    [[nodiscard]] SaveAsDialog& getSaveAsDialog() noexcept { return saveAsDialog; }
    [[nodiscard]] CategoriesSelector& getCategoriesSelector() noexcept { return categoriesSelector; }
    /** The pack panel; null when the browser does not show it. */
    [[nodiscard]] PresetPackInfoView* getPackInfoView() noexcept { return packInfoView.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void focusGained (FocusChangeType cause) override;

    /** The open dialog's, else the search field. */
    [[nodiscard]] juce::Component& getFocusTarget() override;

private:
    void onItemSelected (BrowserListBoxModel* model, PresetObject* object, int row) override;
    void onPresetFav (Preset* preset) override;
    void onConfirm (ConfirmDialog::Action action) override;
    void onSavePresetAs (juce::String name, std::vector<juce::String> categories) override;
    void onSelectedCategoriesChanged (std::vector<juce::String> categories) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using Overlay::keyPressed;

    /** Asks `action`'s question. */
    /** Asks about `action` for the preset named `presetName`. */
    void confirm (ConfirmDialog::Action action, const juce::String& presetName);
    /** Chooses the folder of every preset (ALL). */
    void selectAllPresetsFolder();

    /** Whether saving as `name` replaces a listed user preset: one that `name` means by
        PresetNameMatch::pick, as UserPresetStore::write finds it. */
    bool savingAsReplaces (const juce::String& name) const;

    /** Makes the loaded preset's row visible, widening the folder and categories when they leave
        it out. */
    void revealLoadedPreset();

    /** Moves the preset list's highlight by `step` rows without loading. */
    void moveHighlight (int step);

    /** Selects `row` of the preset list; the selection relays a load. */
    void selectPresetRow (int row);

    CategoriesSelector categoriesSelector;
    PresetBrowserDelegate* delegate = nullptr;
    std::vector<juce::String> categories;
    std::unique_ptr<PresetPackInfoView> packInfoView;
    juce::ListBox directoryList, presetList;
    BrowserListBoxModel directoryModel, presetModel;
    juce::TextEditor searchField;
    juce::TextButton saveButton{"SAVE"}, saveAsButton{"SAVE AS..."}, deleteButton{"DELETE"}, doneButton{"DONE"};
    PresetButtonLookAndFeel lookAndFeel;
    ConfirmDialog confirmDialog{this};
    SaveAsDialog saveAsDialog{this};

    /** A save-as waiting for the overwrite question: the name and categories to save. */
    struct PendingSaveAs
    {
        juce::String name;
        std::vector<juce::String> categories;
    };
    std::optional<PendingSaveAs> pendingSaveAs;

    /** The preset last shown as loaded; compared, never dereferenced (a rescan may delete it
        before the next setSelectedPreset). */
    const Preset* loadedPreset = nullptr;

    /** Set while the keyboard moves the highlight, so that the selection does not load. */
    bool highlightingOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
