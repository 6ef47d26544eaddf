#pragma once

#include "JUCEui/UI/Overlays/ControlEditorParameter.h"
#include "JUCEui/UI/Overlays/Overlay.h"

#include <array>
#include <memory>
#include <vector>

/** The panel a right-click on a control opens: one value editor per parameter of the control (the
    crossover bar has two), side by side in the middle of the editor. An applied value, Escape or a
    press beside the panel closes it. Message thread. */
class ControlEditorOverlay : public Overlay, private ControlEditorParameterDelegate
{
public:
    /** Most parameters one control hands on. */
    static constexpr std::size_t maxEntries = 2;

    /** `undoManager` (may be null) receives one step per applied value. */
    explicit ControlEditorOverlay (juce::UndoManager* undoManager);

    /** Shows the first `maxEntries` entries, each in its own value editor; further entries are
        left out. */
    void setControls (std::vector<EditableParameter> controls);

    [[nodiscard]] const std::vector<EditableParameter>& getControls() const noexcept { return controls; }
    [[nodiscard]] ControlEditorParameter& getEditor (std::size_t index) { return *editors.at (index); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shown, the first value field takes the keyboard focus with its text selected. */
    void visibilityChanged() override;

    /** The first value field. */
    [[nodiscard]] juce::Component& getFocusTarget() override;

private:
    void onConfirm() override;
    void onCancel() override;

    std::array<std::unique_ptr<ControlEditorParameter>, maxEntries> editors;
    std::vector<EditableParameter> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorOverlay)
};
