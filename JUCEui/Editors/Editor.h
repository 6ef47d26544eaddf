#pragma once

#include "JUCEui/Editors/ContainerBuilder.h"
#include "JUCEui/Editors/OverlayFocusKeeper.h"
#include "JUCEui/Editors/PluginDesign.h"
#include "JUCEui/LookAndFeel/TooltipLookAndFeel.h"
#include "JUCEui/LookAndFeel/WindowScale.h"
#include "JUCEui/Processors/PluginProcessor.h"
#include "JUCEui/UI/Header/PluginHeaderDelegate.h"
#include "JUCEui/UI/Overlays/ControlEditorOverlay.h"
#include "JUCEui/UI/PageSelector.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

/** The plug-in's window, built from a design: one control per described parameter placed in the
    design's sections, every control attached to its host parameter through the processor's change
    hub and handed its kernel feedback, controls greyed out
    and swapped as parameters change, sized from the design's base size within its scale limits.
    Hosts and the corner resizer resize it through one constrainer (fixed aspect ratio). The
    design's header sits above the pages; the editor answers its preset, randomise, undo and redo
    requests with the preset manager and the processor, and opens the control editor when a control
    is right-clicked.

    Threads: everything runs on the message thread. The editor's timer (the design's refresh rate)
    takes the parameter changes that the hub published since the last tick, from whatever thread
    made them, applies them to the groups, then lets every control take its own. The editor owns its window scale, so two editors open at different sizes
    each draw at their own.

    Keyboard: Tab and Shift+Tab go through the controls in reading order, section by section
    (column by column, top to bottom), then through the header's buttons, and round; the focused
    control shows a ring while the keyboard is in use (until the next mouse press). */
class Editor : public juce::AudioProcessorEditor,
               public UIContainerDelegate,
               public PageSelectorDelegate,
               public PluginHeaderDelegate,
               private juce::FocusChangeListener,
               private juce::Timer
{
public:
    Editor (PluginProcessor& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder);
    ~Editor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The focus ring, around the focused control while the keyboard is in use. */
    void paintOverChildren (juce::Graphics& g) override;

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (Cmd on macOS), from wherever the keyboard focus
        sits in the editor, unless the focused element uses the key itself (a text field undoes its
        typing). Tab and Shift+Tab move the focus. Every other key goes on to the host. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The focus, when it comes to the editor while an overlay is shown, goes on to the overlay. */
    void focusGained (FocusChangeType cause) override;
    void parentHierarchyChanged() override;
    /** Tab's order: the controls' focus targets in reading order, then the header's buttons. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** The components Tab goes through, in order, shown or not. */
    [[nodiscard]] std::vector<juce::Component*> getFocusOrder() const;

    /** Whether the focus ring shows (the keyboard is in use). */
    [[nodiscard]] bool isFocusRingShown() const noexcept { return focusRingShown; }

    void onControlKeyUsed() override;

    /** Shows page `index` and remembers it in the processor. */
    void onPageSelected (int index) override;

    /** Opens the control editor with the controls' host parameters; nothing when none of them is
        a host parameter. */
    void onRightClickOnControl (std::vector<ControlParameter> controls) override;

    //==============================================================================
    void onPresetDirectorySelected (PresetDirectory* directory) override;
    void onPresetSelected (Preset* preset) override;
    void savePreset (Preset* preset) override;
    void savePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed) override;
    void deletePreset (Preset* preset) override;
    void onSelectedCategoriesChanged (std::vector<juce::String> categories) override;
    void onSearchStringChanged (juce::String text) override;
    void onPresetFav (Preset* preset) override;
    /** Every randomisable parameter to a random value, as one undo step. */
    void onRandomize() override;
    void onUndo() override;
    void onRedo() override;
    void onPresetBrowserOpened() override;

    //==============================================================================
    /** One timer tick: applies parameter values that arrived, updates the controls that follow
        moving values, greys and swaps controls, refreshes the preset list when it changed, the
        header's preset name and its undo and redo buttons, and shows the player's notice on the
        message overlay. */
    void timerCallback() override;

    [[nodiscard]] PluginHeader& getHeader() noexcept { return *header; }
    [[nodiscard]] ControlEditorOverlay& getControlEditorOverlay() noexcept { return *controlEditorOverlay; }

    /** The overlay shown over the controls (the control editor, the preset browser, About, a
        message), or null. */
    [[nodiscard]] Overlay* getShownOverlay() const;

    /** The control of parameter `index`, or null. */
    [[nodiscard]] UIContainer* getControl (int index) const;

    [[nodiscard]] const WindowScale& getWindowScale() const noexcept { return windowScale; }
    [[nodiscard]] juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }
    [[nodiscard]] PluginDesign& getDesign() noexcept { return *design; }
    [[nodiscard]] const std::vector<Page*>& getPages() const noexcept { return design->uiStack; }

protected:
    /** Called on the message thread, from the timer, for every parameter whose value arrived since
        the last tick (parameter units), after the groups took it. */
    virtual void parameterValueApplied (int index, float value);

    /** The processor. */
    PluginProcessor& pluginProcessor;

private:
    /** Hides the focus ring at any mouse press in the editor. */
    struct MousePressWatcher : juce::MouseListener
    {
        explicit MousePressWatcher (Editor& e)
            : editor (e)
        {
        }
        void mouseDown (const juce::MouseEvent&) override { editor.showFocusRing (false); }
        Editor& editor;
    };

    void globalFocusChanged (juce::Component* focusedComponent) override;
    void showFocusRing (bool shown);
    void buildControls (ContainerBuilder& builder);
    void colourDestinationDropdowns();
    void collectParameterGroups();
    void initParameterGroups();
    void updateParameterGroup (ParameterGroup& group);
    void updateMutableGroup (MutableGroup& group);
    void updateAllParameterGroups();
    void applyArrivedValues();
    void setInitialSize();
    void updatePresetsList();
    /** After a save: the new list, or the reason on the message overlay. */
    void reportSave (const PresetSaveResult& result);

    std::unique_ptr<ControlEditorOverlay> controlEditorOverlay;
    PresetManager* presetManager = nullptr;
    std::unique_ptr<PluginDesign> design;
    PluginHeader* header = nullptr;
    std::map<int, std::unique_ptr<UIContainer>> containers;
    std::unique_ptr<PageSelector> pageSelector;
    std::vector<ParameterGroup*> parameterGroups;
    std::vector<MutableGroup*> mutableGroups;
    WindowScale windowScale;
    TooltipLookAndFeel tooltipLookAndFeel;
    juce::TooltipWindow tooltipWindow{this, 700};
    bool initialised = false;
    bool focusRingShown = false;
    MousePressWatcher mousePressWatcher{*this};

    // Per list index, the hub's change count that the groups have seen.
    std::vector<std::uint32_t> seenChanges;
    // The player status's notice count that the message overlay has shown.
    std::uint32_t seenNotices = 0;
    // Last, so that it goes first: it asks for the overlays.
    OverlayFocusKeeper overlayFocus{*this, [this]
                                    { return getShownOverlay(); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
