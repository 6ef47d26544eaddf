/*
 * Owns maxEntries value editors, created once and shown or hidden by setControls; each editor
 * reports to this overlay as its delegate. Return or OK in any editor calls onApplyRequested,
 * which reads every field and refuses the whole apply if any field is unreadable. It then keeps a
 * two-entry range in order, writes inside one undo transaction and hides the overlay. Hiding
 * returns the keyboard focus to focusOnClose, if that component still exists and is showing.
 */
#include "JUCEui/UI/Overlays/ControlEditorOverlay.h"

#include "JUCEui/LookAndFeel/Kelmor.h"

ControlEditorOverlay::ControlEditorOverlay (juce::UndoManager* undo)
    : undoManager (undo)
{
    for (auto& editor : editors)
    {
        editor = std::make_unique<ControlEditorParameter> (undoManager);
        editor->delegate = this;
        addChildComponent (*editor);
    }
}

void ControlEditorOverlay::setControls (std::vector<EditableParameter> list)
{
    if (list.size() > maxEntries)
        list.resize (maxEntries);
    controls = std::move (list);

    for (std::size_t i = controls.size(); i-- > 0;)
    {
        editors[i]->setControl (controls[i]);
        editors[i]->setVisible (true);
    }
    for (auto i = controls.size(); i < editors.size(); ++i)
        editors[i]->setVisible (false);
    // Laid out again, because the number of entries sets the column widths.
    resized();
}

void ControlEditorOverlay::paint (juce::Graphics& g)
{
    g.setColour (Kelmor::blue.darker (2.0f));
    g.fillRoundedRectangle (contentArea.toFloat(), 0.015f * static_cast<float> (contentArea.getHeight()));
}

void ControlEditorOverlay::resized()
{
    // Before the first right-click there are no entries: lay out as for one.
    const auto count = static_cast<int> (std::max<std::size_t> (1, controls.size()));
    const auto width = getWidth(), height = getHeight();
    // The side gap shrinks as entries are added. At width 600, one entry leaves a 120 px column;
    // two leave a 360 px area split into two 180 px columns.
    const auto gapX = static_cast<int> (0.4f / static_cast<float> (count) * static_cast<float> (width));
    // Leaves the middle 30% of the height for the editors.
    const auto gapY = static_cast<int> (0.35f * static_cast<float> (height));
    contentArea = {gapX, gapY, std::max (0, width - 2 * gapX), std::max (0, height - 2 * gapY)};

    for (int i = 0; i < count; ++i)
        editors[static_cast<std::size_t> (i)]->setBounds (contentArea.getX() + contentArea.getWidth() * i / count, contentArea.getY(),
                                                          contentArea.getWidth() / count, contentArea.getHeight());
}

void ControlEditorOverlay::visibilityChanged()
{
    // Showing with entries focuses the first field. Hiding returns focus only if the saved
    // component still exists and is showing.
    if (isShowing() && ! controls.empty())
        editors.front()->getValueField().grabKeyboardFocus();
    else if (! isVisible() && focusOnClose != nullptr && focusOnClose->isShowing())
        focusOnClose->grabKeyboardFocus();
}

bool ControlEditorOverlay::onApplyRequested()
{
    std::vector<std::optional<float>> typed (controls.size());
    bool readable = true;
    for (std::size_t i = 0; i < controls.size(); ++i)
        readable = editors[i]->readTypedValue (typed[i]) && readable;
    if (! readable)
        return false;

    // With current values 200 and 2000, a low typed as 3000 stops at 2000. Both typed as 5000 and
    // 1000 give low = high = 1000. A high typed as 100 with the low untouched gives high = 200.
    if (typed.size() == 2 && (typed[0].has_value() || typed[1].has_value()))
    {
        // A range: what was typed stops at the other end, as a dragged handle does; both typed
        // the wrong way round, the low stops at the high.
        auto low = typed[0].value_or (editors[0]->getCurrentValue());
        auto high = typed[1].value_or (editors[1]->getCurrentValue());
        if (low > high)
        {
            if (typed[0].has_value())
                low = high;
            else
                high = low;
        }
        typed = {low, high};
    }

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    // Raising both, the high goes first, so the two never pass each other on the way.
    const auto highFirst = typed.size() == 2 && typed[0].has_value() && *typed[0] > editors[1]->getCurrentValue();
    for (std::size_t n = 0; n < typed.size(); ++n)
    {
        const auto i = highFirst ? typed.size() - 1 - n : n;
        if (typed[i].has_value())
            editors[i]->writeValue (*typed[i]);
    }
    setVisible (false);
    return true;
}

juce::Component& ControlEditorOverlay::getFocusTarget()
{
    // With no entries the overlay itself takes the focus.
    return controls.empty() ? static_cast<juce::Component&> (*this) : editors.front()->getValueField();
}

void ControlEditorOverlay::onConfirm()
{
    setVisible (false);
}

void ControlEditorOverlay::onCancel()
{
    setVisible (false);
}
