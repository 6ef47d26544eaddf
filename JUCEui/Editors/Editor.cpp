/*
 * Builds the plugin window from a PluginDesign: one control per parameter placed into the design's
 * page sections, a header wired to the preset manager, a page selector, overlays and a keyboard
 * focus order. The constructor's steps run in a fixed order: controls are built and section
 * colours recorded before the destination dropdowns read them, and groups are collected before
 * they get starting values. After that a timer polls the processor: parameter changes arrive
 * through the change hub by per-index counters and mark groups dirty, which greys controls or
 * switches which alternative controls show. Preset actions from the header go to the preset
 * manager and then refresh the header's list.
 */
#include "JUCEui/Editors/Editor.h"

#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "JUCEui/Editors/ReadingOrderTraverser.h"
#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"

#include <cmath>

Editor::Editor (PluginProcessor& processor, std::unique_ptr<PluginDesign> pluginDesign, std::unique_ptr<ContainerBuilder> builder)
    : juce::AudioProcessorEditor (processor)
    , pluginProcessor (processor)
    , controlEditorOverlay (std::make_unique<ControlEditorOverlay> (&processor.getUndoManager()))
    , presetManager (processor.getPresetManager())
    , design (std::move (pluginDesign))
{
    jassert (design != nullptr && builder != nullptr);
    tooltipWindow.setLookAndFeel (&tooltipLookAndFeel);
    pageSelector = std::make_unique<PageSelector> (this);
    // Paired with the destructor, which turns kernel feedback off again.
    pluginProcessor.getKernel()->feedbackEnabled = true;
    // The design builds its pages and header here, so header and uiStack are usable only after
    // this line.
    design->build (pluginProcessor.getProductId());
    header = design->header.get();
    header->setWindowScale (windowScale);
    header->setPresetManager (presetManager);
    header->setDelegate (this);
    // The preset manager outlives the editor: a reopened editor shows the category filter in force.
    header->getOverlaysManager().getBrowser().getCategoriesSelector().selectCategories (presetManager->browserFilter.selectedCategories);
    std::vector<PresetDirectory*> directories;
    for (const auto& directory : presetManager->getDirectories())
        directories.push_back (directory.get());
    header->setDirectories (directories);

    buildControls (*builder);
    for (auto* page : design->uiStack)
        for (const auto& placed : page->getSections())
            if (placed.section != nullptr)
            {
                placed.section->setWindowScale (windowScale);
                // Sections initialise after buildControls, once their controls have been added.
                placed.section->initControls();
            }
    // Must follow buildControls, which records the section colours these dropdown colours are read
    // from.
    colourDestinationDropdowns();
    collectParameterGroups();
    // Only notices posted after the editor opens are shown.
    seenNotices = pluginProcessor.getPlayerStatus().getNoticeCount();
    startTimerHz (design->getRefreshRate());

    addAndMakeVisible (*header);
    std::vector<std::string> pageNames;
    for (auto* page : design->uiStack)
    {
        addAndMakeVisible (*page);
        pageNames.push_back (page->getName());
    }
    // With one page there is nothing to choose, so the selector stays hidden.
    if (pageNames.size() >= 2)
    {
        pageSelector->init (pageNames, pluginProcessor.editorPageIndex);
        addAndMakeVisible (*pageSelector);
    }
    // The remembered page index is clamped to the pages there are; with no pages it becomes 0,
    // which shows nothing.
    onPageSelected (juce::jlimit (0, std::max (0, static_cast<int> (pageNames.size()) - 1), pluginProcessor.editorPageIndex));
    // Added hidden; overlays show only when opened.
    addChildComponent (*controlEditorOverlay);
    for (auto* overlay : header->getOverlaysManager().getOverlays())
        addChildComponent (*overlay);

    updatePresetsList();
    initParameterGroups();
    setInitialSize();
    // Takes the keys that no control uses, for undo and redo, and Tab through its own order.
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    addMouseListener (&mousePressWatcher, true);
    initialised = true;
}

Editor::~Editor()
{
    removeMouseListener (&mousePressWatcher);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
    tooltipWindow.setLookAndFeel (nullptr);
    pluginProcessor.getKernel()->feedbackEnabled = false;
    // The controls are destroyed before the design and its pages.
    containers.clear();
    design.reset();
}

// Builds one control per parameter, puts it into its section and writes that section's colour into
// the design's settings.
void Editor::buildControls (ContainerBuilder& builder)
{
    const auto& entries = pluginProcessor.getKernel()->getParameters()->getEntries();
    auto& hub = pluginProcessor.getParameterChangeHub();
    const KernelFeedback feedback (*pluginProcessor.getKernel());

    // The groups take the changes from now on; initParameterGroups reads the values they start from.
    seenChanges.resize (entries.size());
    // Each index's current change count is the starting point; applyArrivedValues later takes only
    // changes past it.
    for (std::size_t i = 0; i < entries.size(); ++i)
        seenChanges[i] = hub.getChangeCount (static_cast<int> (i));

    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        auto* entry = entries[i].get();
        if (entry == nullptr)
            continue;
        const auto index = static_cast<int> (i);

        auto& settings = design->uiSettings[index];
        // A negative type means the parameter gets no control.
        if (settings.type < 0)
            continue;

        std::vector<ParameterBase*> linked;
        for (auto linkedIndex : settings.linkedParameters)
        {
            // A design naming a parameter outside the list is a design error; the control is built
            // without it (and a control that needs it is skipped by the builder).
            jassert (linkedIndex >= 0 && static_cast<std::size_t> (linkedIndex) < entries.size());
            if (linkedIndex >= 0 && static_cast<std::size_t> (linkedIndex) < entries.size())
                linked.push_back (entries[static_cast<std::size_t> (linkedIndex)].get());
        }

        auto* parameter = dynamic_cast<Parameter*> (entry);
        if (settings.type == ContainerBuilder::dropdownList && settings.itemLabels.empty() && parameter != nullptr)
            settings.itemLabels = parameter->valueNames;

        auto control = builder.build (entry, settings.label, settings.type, linked, settings.itemLabels, settings.colours);
        // Null for a type the builder has no control for; the parameter is then left without a
        // control.
        if (control == nullptr)
            continue;
        control->delegate = this;
        control->setWindowScale (windowScale);
        control->attach (hub, feedback);
        control->sideLines = settings.sideLines;

        // The control goes into the first section, on the first page, that claims the parameter;
        // that section's colour is copied to the settings of the linked parameters too.
        for (auto* page : design->uiStack)
        {
            const auto& sections = page->getSections();
            const auto holder = std::find_if (sections.begin(), sections.end(), [&] (const UISection& placed)
                                              { return placed.section != nullptr && placed.section->containsParam (index); });
            if (holder == sections.end())
                continue;
            holder->section->addControl (index, control.get());
            settings.sectionColour = holder->section->getColour();
            for (auto linkedIndex : settings.linkedParameters)
                design->uiSettings[linkedIndex].sectionColour = settings.sectionColour;
            break;
        }
        // Stored even when no section claims it, so getControl and the groups still find it.
        containers[index] = std::move (control);
    }
}

void Editor::colourDestinationDropdowns()
{
    auto* list = pluginProcessor.getKernel()->getParameters();
    for (auto& [index, control] : containers)
    {
        auto* dropdown = dynamic_cast<DropdownListContainer*> (control.get());
        auto* parameter = list->getDSPParameter (static_cast<unsigned long> (index));
        if (dropdown == nullptr || parameter == nullptr || parameter->destinationGroup == nullptr)
            continue;
        std::vector<juce::Colour> colours;
        for (const auto& destination : parameter->destinationGroup->destinations)
        {
            if (auto* target = list->getParameter (destination.name))
                colours.push_back (design->uiSettings[target->index].sectionColour);
            else
                colours.push_back (design->getCustomColorForModulationDestination (destination.name));
        }
        dropdown->setColors (colours);
    }
}

void Editor::collectParameterGroups()
{
    for (auto* page : design->uiStack)
        for (const auto& placed : page->getSections())
            if (placed.section != nullptr && placed.section->getGroup() != nullptr)
                parameterGroups.push_back (placed.section->getGroup());
    // Section groups come first, then the design's own groups.
    for (auto* group : design->getParameterGroups())
        parameterGroups.push_back (group);
    mutableGroups = design->getMutableGroups();

    // Every control a slot or a group names must exist; a design error is skipped where it applies.
#if JUCE_DEBUG
    for (auto* page : design->uiStack)
        for (const auto& placed : page->getSections())
            for (const auto& column : placed.section->getColumns())
                for (const auto& slot : column.parameters)
                    jassert (getControl (slot.parameterIndex) != nullptr);
    for (auto* group : parameterGroups)
        for (auto index : group->parameters)
            jassert (getControl (index) != nullptr);
    for (auto* group : mutableGroups)
        for (const auto& alternative : group->alternatives)
            for (auto index : alternative)
                jassert (getControl (index) != nullptr);
#endif
}

UIContainer* Editor::getControl (int index) const
{
    // Null for an index without a control.
    const auto found = containers.find (index);
    return found != containers.end() ? found->second.get() : nullptr;
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (Kelmor::background);
}

void Editor::resized()
{
    // The window height drives every scaled size below, so it is set before they are read.
    windowScale.setCurrentWindowHeight (static_cast<float> (getHeight()));
    const auto headerHeight = static_cast<int> (windowScale.getHeaderHeight());
    const auto selector = static_cast<int> (windowScale.getPageSelectorHeight());
    const auto keyboard = static_cast<int> (windowScale.getKeyboardHeight());
    // Pages fill the band between header plus selector and the keyboard strip at the bottom, which
    // is left free.
    for (auto* page : design->uiStack)
        page->setBounds (0, headerHeight + selector, getWidth(), getHeight() - headerHeight - selector - keyboard);
    if (design->uiStack.size() >= 2)
        pageSelector->setBounds (0, headerHeight, getWidth(), selector);
    header->setBounds (0, 0, getWidth(), headerHeight);
    // Overlays cover everything under the header except the keyboard strip; the height never goes
    // below 0.
    const juce::Rectangle<int> belowHeader (0, headerHeight, getWidth(), std::max (0, getHeight() - headerHeight - keyboard));
    controlEditorOverlay->setBounds (belowHeader);
    for (auto* overlay : header->getOverlaysManager().getOverlays())
        overlay->setBounds (belowHeader);
    // Until the constructor finishes, layout does not write the size back to the processor, so the
    // sizes setSize passes through in setInitialSize are not stored from here.
    if (initialised)
        pluginProcessor.setEditorSize (getWidth(), getHeight());
}

void Editor::paintOverChildren (juce::Graphics& g)
{
    // No ring while a panel is in front: the control editor or any header overlay.
    if (! focusRingShown || controlEditorOverlay->isVisible())
        return;
    for (auto* overlay : header->getOverlaysManager().getOverlays())
        if (overlay->isVisible())
            return;
    // The ring frames the focus-order entry that entryOf finds for the focused component; nothing
    // is drawn when there is none or it is hidden.
    auto* target = ReadingOrderTraverser::entryOf (getFocusOrder(), juce::Component::getCurrentlyFocusedComponent());
    if (target == nullptr || ! target->isShowing())
        return;
    const auto lineWidth = windowScale.getLineWidth();
    // Inside the focused part's bounds, so that neighbours never cover it.
    const auto area = getLocalArea (target, target->getLocalBounds()).toFloat().reduced (lineWidth);
    g.setColour (Kelmor::white);
    g.drawRoundedRectangle (area, 2.0f * lineWidth, 2.0f * lineWidth);
}

std::unique_ptr<juce::ComponentTraverser> Editor::createKeyboardFocusTraverser()
{
    // Passes a function rather than a list, so the order is computed when the traverser calls it.
    return std::make_unique<ReadingOrderTraverser> ([this]
                                                    { return getFocusOrder(); });
}

std::vector<juce::Component*> Editor::getFocusOrder() const
{
    std::vector<juce::Component*> order;
    for (auto* page : design->uiStack)
        for (const auto& placed : page->getSections())
            if (placed.section != nullptr)
                for (const auto& column : placed.section->getColumns())
                    for (const auto& slot : column.parameters)
                    {
                        // A slot's main parameter comes first, then its stacked ones; each control
                        // may give several focus targets, in its own order.
                        std::vector<int> indices{slot.parameterIndex};
                        indices.insert (indices.end(), slot.stackedParameters.begin(), slot.stackedParameters.end());
                        for (auto index : indices)
                            if (auto* control = getControl (index))
                                for (auto* target : control->getFocusTargets())
                                    order.push_back (target);
                    }

    // The header's buttons, left to right.
    std::vector<juce::Component*> headerParts;
    // Walks the whole header tree depth-first, so nested focusable buttons are found too.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (child->getWantsKeyboardFocus())
                headerParts.push_back (child);
            collect (*child);
        }
    };
    collect (*header);
    // Sorted by left edge in editor coordinates; the stable sort keeps tree order for parts at the
    // same x.
    std::stable_sort (headerParts.begin(), headerParts.end(), [this] (juce::Component* a, juce::Component* b)
                      { return getLocalArea (a, a->getLocalBounds()).getX() < getLocalArea (b, b->getLocalBounds()).getX(); });
    // Header parts follow every page control, so Tab reaches the header last.
    order.insert (order.end(), headerParts.begin(), headerParts.end());
    return order;
}

void Editor::onControlKeyUsed()
{
    showFocusRing (true);
}

void Editor::showFocusRing (bool shown)
{
    // Repaints only on a real change.
    if (focusRingShown == shown)
        return;
    focusRingShown = shown;
    repaint();
}

void Editor::globalFocusChanged (juce::Component*)
{
    // While the ring shows, each focus move repaints it around the new target.
    if (focusRingShown)
        repaint();
}

bool Editor::keyPressed (const juce::KeyPress& key)
{
    // Shift+Tab goes backwards; Tab with Command, Alt or Ctrl is not handled here.
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! key.getModifiers().isCommandDown() && ! key.getModifiers().isAltDown() && ! key.getModifiers().isCtrlDown())
    {
        const auto forwards = ! key.getModifiers().isShiftDown();
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // Inside the editor Tab moves on from the focused part; otherwise it enters at the first
        // part, or the last for Shift+Tab.
        if (focused != nullptr && focused != this && isParentOf (focused))
            focused->moveKeyboardFocusToSibling (forwards);
        else if (const auto all = createKeyboardFocusTraverser()->getAllComponents (this); ! all.empty())
            (forwards ? all.front() : all.back())->grabKeyboardFocus();
        showFocusRing (true);
        // Tab is always consumed, so it never leaves the editor.
        return true;
    }

    // commandModifier is Cmd on macOS and Ctrl elsewhere, so Cmd/Ctrl+Z undoes and
    // Cmd/Ctrl+Shift+Z or Cmd/Ctrl+Y redoes.
    const auto command = juce::ModifierKeys::commandModifier;
    if (key == juce::KeyPress ('z', command, 0))
    {
        onUndo();
        return true;
    }
    if (key == juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 0) || key == juce::KeyPress ('y', command, 0))
    {
        onRedo();
        return true;
    }
    return false;
}

void Editor::focusGained (FocusChangeType)
{
    overlayFocus.keepFocusInShownOverlay();
}

void Editor::parentHierarchyChanged()
{
    overlayFocus.attachToTopLevel();
}

Overlay* Editor::getShownOverlay() const
{
    // The control editor panel wins over header overlays; among those, the first visible one in
    // the manager's order is returned.
    if (controlEditorOverlay->isVisible())
        return controlEditorOverlay.get();
    for (auto* overlay : header->getOverlaysManager().getOverlays())
        if (overlay->isVisible())
            return overlay;
    return nullptr;
}

void Editor::onPageSelected (int index)
{
    const auto& pages = design->uiStack;
    // The chosen page shows its sections before it becomes visible; an index out of range hides
    // every page but is still stored in the processor.
    if (index >= 0 && static_cast<std::size_t> (index) < pages.size())
        pages[static_cast<std::size_t> (index)]->showSections();
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setVisible (static_cast<int> (i) == index);
    pluginProcessor.editorPageIndex = index;
}

void Editor::onRightClickOnControl (std::vector<ControlParameter> controls)
{
    std::vector<EditableParameter> editable;
    // Only parameters with a host parameter can be edited; each gets its own control's item names
    // for typed choices, or an empty list without a control.
    for (auto& control : controls)
        if (control.parameter != nullptr)
            if (auto* hostParameter = pluginProcessor.getParameterChangeHub().getHostParameter (control.parameter->index))
            {
                // Typed choices are the names the parameter's own control shows.
                const auto* shown = getControl (control.parameter->index);
                editable.push_back ({hostParameter, std::move (control), shown != nullptr ? shown->getItemNames() : juce::StringArray()});
            }
    // Nothing opens when no parameter qualifies.
    if (editable.empty())
        return;
    controlEditorOverlay->setControls (std::move (editable));
    // Closed, the panel gives the keyboard focus back to the control it was opened from.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus outside the editor is not remembered, so closing then returns it nowhere.
    controlEditorOverlay->setFocusOnClose (focused != nullptr && isParentOf (focused) ? focused : nullptr);
    // In front first, without focus: the overlay itself takes keys (Escape) and would take the
    // focus from the value field, which takes it as the overlay shows.
    controlEditorOverlay->toFront (false);
    controlEditorOverlay->setVisible (true);
}

//==============================================================================
void Editor::updatePresetsList()
{
    // The list follows the directory, categories and search text held in browserFilter; the loaded
    // preset is selected again after each refresh.
    header->setPresets (presetManager->filterPresets());
    header->selectPreset (presetManager->getLoadedPreset());
}

void Editor::onPresetDirectorySelected (PresetDirectory* directory)
{
    presetManager->browserFilter.selectedDirectory = directory;
    updatePresetsList();
}

void Editor::onPresetSelected (Preset* preset)
{
    // On success the header shows the preset the manager reports as loaded.
    if (presetManager->setPreset (preset))
    {
        header->selectPreset (presetManager->getLoadedPreset());
        return;
    }

    // A preset that cannot be loaded says why; the selection goes back to what is loaded.
    if (const auto error = presetManager->getLoadError(); error.isNotEmpty())
    {
        header->selectPreset (presetManager->getLoadedPreset());
        header->getOverlaysManager().displayAlert (error);
    }
}

void Editor::savePreset (Preset* preset)
{
    reportSave (presetManager->savePreset (preset));
}

void Editor::savePresetAs (juce::String name, std::vector<juce::String> categories, bool replaceConfirmed)
{
    const auto result = presetManager->savePresetAs (name, categories, replaceConfirmed);

    // A preset of that name appeared or changed since the user was shown it: nothing was written,
    // and the user decides again, about the file as it is now.
    if (result.mustAskToReplace)
    {
        updatePresetsList();
        header->getOverlaysManager().getBrowser().askToReplace (name, std::move (categories));
        return;
    }

    reportSave (result);
}

void Editor::reportSave (const PresetSaveResult& result)
{
    // A failed save leaves the list as it is and shows the error.
    if (result)
        updatePresetsList();
    else
        header->getOverlaysManager().displayAlert (result.error);
}

void Editor::deletePreset (Preset* preset)
{
    // The list refreshes only when the deletion succeeded.
    if (presetManager->deletePreset (preset))
        updatePresetsList();
}

void Editor::onSelectedCategoriesChanged (std::vector<juce::String> categories)
{
    presetManager->browserFilter.selectedCategories = std::move (categories);
    updatePresetsList();
}

void Editor::onSearchStringChanged (juce::String text)
{
    presetManager->browserFilter.searchText = std::move (text);
    updatePresetsList();
}

void Editor::onPresetFav (Preset* preset)
{
    // A star that could not be saved is taken back, so the list shows what the settings file
    // holds, and every such star is refused with its reason.
    const auto problem = presetManager->storeFavourite (preset);
    updatePresetsList();

    if (problem.isNotEmpty())
        header->getOverlaysManager().displayAlert (problem);
}

void Editor::onRandomize()
{
    pluginProcessor.randomize();
}

void Editor::onUndo()
{
    pluginProcessor.undo();
}

void Editor::onRedo()
{
    pluginProcessor.redo();
}

void Editor::onPresetBrowserOpened()
{
    // Files added or removed while the browser was closed show now; the rescan also reads the
    // favourites again, which another instance may have changed.
    presetManager->rescanUserPresets();
    updatePresetsList();
}

void Editor::setInitialSize()
{
    const auto baseWidth = static_cast<float> (design->baseWidth);
    const auto baseHeight = static_cast<float> (design->baseHeight);
    const auto minWidth = design->minScale * baseWidth, maxWidth = design->maxScale * baseWidth;

    setResizable (true, true);
    setResizeLimits (static_cast<int> (minWidth), static_cast<int> (design->minScale * baseHeight), static_cast<int> (maxWidth),
                     static_cast<int> (design->maxScale * baseHeight));
    // The fixed ratio keeps every resize at the design's proportions.
    getConstrainer()->setFixedAspectRatio (static_cast<double> (baseWidth) / static_cast<double> (baseHeight));

    const auto remembered = pluginProcessor.getEditorSize();
    // A reopened editor with a recorded first height keeps that height as its scale reference and
    // takes back its last size.
    if (remembered.has_value() && pluginProcessor.editorInitialHeight > 0.0f)
    {
        windowScale.initValues (pluginProcessor.editorInitialHeight, pluginProcessor.hasKeyboard(), design->uiStack.size() >= 2);
        setSize (remembered->width, remembered->height);
        return;
    }

    // At most 80 % of the primary display's width, within the design's scale limits.
    auto width = baseWidth;
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        width = std::min (width, 0.8f * static_cast<float> (display->userArea.getWidth()));
    width = juce::jlimit (minWidth, maxWidth, width);
    const auto height = width * baseHeight / baseWidth;

    // Recorded in the processor, so later editors reuse it as their scale reference.
    pluginProcessor.editorInitialHeight = height;
    windowScale.initValues (height, pluginProcessor.hasKeyboard(), design->uiStack.size() >= 2);
    // A remembered size without a recorded height still wins over the computed one, but the scale
    // reference is this new height.
    if (remembered.has_value())
        setSize (remembered->width, remembered->height);
    else
        setSize (static_cast<int> (width), static_cast<int> (height));
    pluginProcessor.setEditorSize (getWidth(), getHeight());
}

void Editor::applyArrivedValues()
{
    const auto& hub = pluginProcessor.getParameterChangeHub();
    for (std::size_t i = 0; i < seenChanges.size(); ++i)
    {
        const auto index = static_cast<int> (i);
        float value = 0.0f;
        // takeChange gets the index's seen count and fills value when it returns true; indices
        // without a change are skipped.
        if (! hub.takeChange (index, seenChanges[i], value))
            continue;
        // Within each group only the first state with this index is updated; the value is cast to
        // int and the group marked dirty.
        for (auto* group : parameterGroups)
            for (auto& state : group->states)
                if (state.parameterIndex == index)
                {
                    state.currentValue = static_cast<int> (value);
                    group->dirty = true;
                    break;
                }
        // Only the first mutable group with this index takes the value.
        for (auto* group : mutableGroups)
            if (group->parameterIndex == index)
            {
                group->currentValue = static_cast<int> (value);
                group->dirty = true;
                break;
            }
        // Called for each applied change; empty here.
        parameterValueApplied (index, value);
    }
}

void Editor::parameterValueApplied (int, float) {}

void Editor::timerCallback()
{
    // exchange(false) reads and clears the flag in one step, so each update flagged elsewhere
    // causes one refresh.
    if (presetManager->listUpdated.exchange (false))
        updatePresetsList();
    header->updateUI();
    header->canUndo (pluginProcessor.getUndoManager().canUndo());
    header->canRedo (pluginProcessor.getUndoManager().canRedo());
    // Values are applied before groups update, so a change taken in this tick greys or switches
    // controls in the same tick.
    applyArrivedValues();
    for (auto& [index, control] : containers)
        if (control->needsUpdate)
            control->update();
    updateAllParameterGroups();
    // A notice newer than seenNotices, if there is one, is shown as an alert.
    if (juce::String notice; pluginProcessor.getPlayerStatus().takeNotice (seenNotices, notice))
        header->getOverlaysManager().displayAlert (notice);
}

void Editor::initParameterGroups()
{
    // Rounded to the nearest int, so 0.6 counts as 1.
    const auto valueOf = [this] (int index)
    { return static_cast<int> (std::round (pluginProcessor.getParameterValue (index))); };
    for (auto* group : parameterGroups)
    {
        for (auto& state : group->states)
            state.currentValue = valueOf (state.parameterIndex);
        group->dirty = true;
    }
    for (auto* group : mutableGroups)
    {
        group->currentValue = valueOf (group->parameterIndex);
        group->dirty = true;
    }
    // Every group was just marked dirty, so all of them are applied once now.
    updateAllParameterGroups();
}

void Editor::updateParameterGroup (ParameterGroup& group)
{
    if (! group.dirty)
        return;
    // A disabled group greys all its controls; an enabled one ungreys them.
    const auto enabled = group.isEnabled();
    for (auto index : group.parameters)
        if (auto* control = getControl (index))
            control->setIsGrey (! enabled);
    group.dirty = false;
}

void Editor::updateMutableGroup (MutableGroup& group)
{
    if (! group.dirty)
        return;
    // Every alternative is hidden first, then the chosen one shown, so a control shared by several
    // alternatives stays visible when the chosen one holds it; an out-of-range value leaves all
    // hidden.
    for (const auto& alternative : group.alternatives)
        for (auto index : alternative)
            if (auto* control = getControl (index))
                control->setVisible (false);
    if (group.currentValue >= 0 && static_cast<std::size_t> (group.currentValue) < group.alternatives.size())
        for (auto index : group.alternatives[static_cast<std::size_t> (group.currentValue)])
            if (auto* control = getControl (index))
                control->setVisible (true);
    group.dirty = false;
}

void Editor::updateAllParameterGroups()
{
    for (auto* group : parameterGroups)
        updateParameterGroup (*group);
    for (auto* group : mutableGroups)
        updateMutableGroup (*group);
}
