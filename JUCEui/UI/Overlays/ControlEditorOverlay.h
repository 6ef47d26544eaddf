#pragma once

#include "JUCEui/UI/Overlays/ControlEditorParameter.h"
#include "JUCEui/UI/Overlays/Overlay.h"

#include <array>
#include <memory>
#include <vector>

/** The panel a right-click on a control (or Return on a focused one) opens: one value editor per
    parameter of the control, side by side in the middle of the editor. Tab goes from field to
    field; Return or "OK" applies every field as one undo step (a field left as shown changes
    nothing). Two entries are a range, the crossover bar's low and high: the low is never applied
    above the high, it stops at it, as the bar's handles do. An applied value, Escape or a press
    beside the panel closes it, and the keyboard focus goes back where it was. Message thread. */
class ControlEditorOverlay : public Overlay, private ControlEditorParameterDelegate
{
public:
    /** Most parameters one control hands on. */
    static constexpr std::size_t maxEntries = 2;

    /** `undoManager` (may be null) receives one step per applied value. */
    explicit ControlEditorOverlay (juce::UndoManager* undoManager);

    /** Where the keyboard focus goes when the panel closes (the control it was opened from). */
    void setFocusOnClose (juce::Component* component) { focusOnClose = component; }

    /** Shows the first `maxEntries` entries, each in its own value editor; further entries are
        left out. */
    void setControls (std::vector<EditableParameter> controls);

    [[nodiscard]] const std::vector<EditableParameter>& getControls() const noexcept { return controls; }
    [[nodiscard]] ControlEditorParameter& getEditor (std::size_t index) { return *editors.at (index); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shown, the first value field takes the keyboard focus with its text selected; hidden, the
        focus goes back to where it was before. */
    void visibilityChanged() override;

    /** The first value field. */
    [[nodiscard]] juce::Component& getFocusTarget() override;

private:
    bool onApplyRequested() override;
    void onConfirm() override;
    void onCancel() override;

    std::array<std::unique_ptr<ControlEditorParameter>, maxEntries> editors;
    std::vector<EditableParameter> controls;
    juce::UndoManager* undoManager;
    juce::Component::SafePointer<juce::Component> focusOnClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorOverlay)
};
