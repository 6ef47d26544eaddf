#pragma once

#include "JUCEui/LookAndFeel/PresetButtonLookAndFeel.h"
#include "JUCEui/UI/Header/IconButton.h"
#include "JUCEui/UI/Header/OverlaysManager.h"
#include "JUCEui/UI/Header/PluginHeaderDelegate.h"
#include "JUCEui/UI/Header/VersionCheck.h"
#include "JUCEui/UI/LinkLauncher.h"
#include "JUCEui/UI/PresetBrowser/PresetBrowserDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Preset;
class PresetDirectory;
class PresetManager;

/** The bar across the top of the editor: the product logo, name and version, the preset area
    (previous arrow, preset name, next arrow), randomise, undo and redo, and the maker's logo. It
    owns the overlays manager and is the preset browser's delegate, relaying its requests to its own
    delegate. It paints nothing itself; every element is a child, and the icons
    are drawn as paths at the current size.

    Requests go to the delegate (the editor); without one they do nothing. The header reads the
    preset manager for the loaded and selected preset and its flags, and a version check (may be
    null) for the update notice. Message thread. */
class PluginHeader : public juce::Component,
                     public PresetBrowserDelegate
{
public:
    /** What the header says about the product. */
    struct Product
    {
        juce::String name;
        juce::String version;
        /** Ends the address of the product's page, which the update notice opens. */
        std::string productId;
    };

    /** `productLogoSvg` and `versionCheck` may be null; `makerLogoSvg` may be null for no maker
        logo. The version check must outlive the header. The browser filters by `categories` and
        shows the pack panel when `showPackInfo` is set. */
    PluginHeader (const juce::XmlElement* productLogoSvg, const juce::XmlElement* makerLogoSvg, Product product, const VersionCheck* versionCheck,
                  LinkLauncher openLink, std::vector<juce::String> categories = {}, bool showPackInfo = false);
    ~PluginHeader() override;

    /** Sizes (margins, fonts) follow `scale`, which must outlive the header. */
    void setWindowScale (const WindowScale& scale);

    void setDelegate (PluginHeaderDelegate* headerDelegate) noexcept { delegate = headerDelegate; }

    /** Shows the loaded preset's name, or noPresetName when none is loaded (after the loaded
        preset was deleted). */
    void setPresetManager (PresetManager* manager);

    /** What the name shows while no preset is loaded: the sound is in no preset. */
    static constexpr const char* noPresetName = "UNSAVED";

    /** The browser's filtered list, which the arrows step through. */
    void setPresets (std::vector<Preset*> list);

    /** The browser's folders. */
    void setDirectories (const std::vector<PresetDirectory*>& directories);

    /** Highlights `preset` in the browser. */
    void selectPreset (Preset* preset);

    /** Shows `name` ("*" in front while the parameters differ from the loaded preset). */
    void setPresetName (const juce::String& name);

    void canUndo (bool possible) { undoButton.setEnabled (possible); }
    void canRedo (bool possible) { redoButton.setEnabled (possible); }

    /** The editor's timer: follows the preset manager's refresh flag and shows the update notice
        once the version check found a newer version. */
    void updateUI();

    /** Asks the delegate to load the next (or previous) preset of the list after the selected one,
        wrapping at either end. With none of the list selected: after a deletion of the loaded
        preset, the one that took its place (or the one before it); otherwise the first (or last). */
    void onChangePresetClick (bool next);

    /** Shows or hides the preset browser. */
    void onPresetClick();

    void onAboutClick();
    /** Opens a link; when no web browser can be opened, says so with the address. */
    void openAddress (const juce::URL& address);
    void onRandomizeClick();
    void onUndoClick();
    void onRedoClick();

    void resized() override;

    //==============================================================================
    void onPresetDirectorySelected (PresetDirectory* directory) override;
    void onPresetSelected (Preset* preset) override;
    /** Saves over the loaded user preset; without one, asks for a name. */
    void onSavePreset() override;
    void onSavePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed) override;
    /** Deletes the loaded user preset, shows that none is loaded and remembers its place in the
        list for the arrows; nothing without one. */
    void onDeletePreset() override;
    void onSelectedCategoriesChanged (std::vector<juce::String> categories) override;
    void onSearchStringChanged (juce::String text) override;
    void onPresetFav (Preset* preset) override;
    void onPresetBrowserShown() override;

    [[nodiscard]] OverlaysManager& getOverlaysManager() noexcept { return overlaysManager; }
    [[nodiscard]] juce::TextButton& getPresetNameButton() noexcept { return presetNameButton; }
    [[nodiscard]] juce::TextButton& getVersionButton() noexcept { return versionButton; }
    [[nodiscard]] juce::TextButton& getUpdateNoticeButton() noexcept { return updateNoticeButton; }
    [[nodiscard]] juce::Button& getProductLogoButton() noexcept { return productLogoButton; }
    [[nodiscard]] juce::Button& getMakerLogoButton() noexcept { return makerLogoButton; }
    [[nodiscard]] juce::Button& getRandomizeButton() noexcept { return randomizeButton; }
    [[nodiscard]] juce::Button& getUndoButton() noexcept { return undoButton; }
    [[nodiscard]] juce::Button& getRedoButton() noexcept { return redoButton; }
    [[nodiscard]] juce::Button& getPreviousArrow() noexcept { return previousArrow; }
    [[nodiscard]] juce::Button& getNextArrow() noexcept { return nextArrow; }
    [[nodiscard]] juce::Component& getPresetArea() noexcept { return presetArea; }

private:
    void checkPresetName (const juce::String& name);
    /** Shows the loaded preset's name, or noPresetName. */
    void showLoadedPresetName();

    OverlaysManager overlaysManager;
    PresetManager* presetManager = nullptr;
    PluginHeaderDelegate* delegate = nullptr;
    const VersionCheck* versionCheck;
    LinkLauncher openLink;
    std::string productId;
    const WindowScale* windowScale = &WindowScale::unscaled();

    std::unique_ptr<juce::Drawable> productLogo;
    std::unique_ptr<juce::Drawable> makerLogo;
    juce::DrawableButton productLogoButton{"APP", juce::DrawableButton::ImageStretched};
    juce::DrawableButton makerLogoButton{"KELMOR", juce::DrawableButton::ImageStretched};
    juce::TextButton versionButton;
    juce::TextButton updateNoticeButton{"NEW VERSION AVAILABLE"};
    IconButton randomizeButton;
    IconButton undoButton;
    IconButton redoButton;
    juce::Component presetArea;
    juce::TextButton presetNameButton;
    PresetButtonLookAndFeel lookAndFeel;
    juce::ArrowButton previousArrow{"previous", 0.5f, juce::Colours::white};
    juce::ArrowButton nextArrow{"next", 0.0f, juce::Colours::white};
    std::vector<Preset*> presets;
    /** Where the deleted loaded preset was in `presets`, until a preset is chosen again. */
    std::optional<std::ptrdiff_t> placeOfDeletedPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeader)
};
