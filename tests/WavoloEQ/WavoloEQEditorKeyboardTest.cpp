#include "JUCEui/LookAndFeel/Kelmor.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQEditor.h"
#include "helpers/MessageLoop.h"
#include "helpers/Snapshots.h"
#include "helpers/SyntheticMouse.h"
#include "tests/WavoloEQ/ProcessorHarness.h"
#include "tests/WavoloEQ/ProductControls.h"
#include "tests/WavoloEQ/ShownEditor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EQ3Parameter;

namespace
{
/** The name of what has the focus: a control's, a crossover handle's, a header button's. */
juce::String focusedName()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (auto* control = dynamic_cast<UIContainer*> (focused))
        return control->getDisplayName();
    return focused != nullptr ? (focused->getTitle().isNotEmpty() ? focused->getTitle() : focused->getName()) : juce::String ("nothing");
}

/** What a row expects: a value in the parameter's units, a step of the host's 0..1 range from the
    start, or a step of the crossover bar's positions from the start. */
enum class Expect
{
    value,
    rangeStep,
    barStep
};

struct KeyCase
{
    const char* name;
    Index control;
    std::size_t target; // which focus target of the control: the crossover's 1 is its high handle
    Index shown;        // the parameter the key changes
    juce::KeyPress key;
    Expect expect;
    float expected;
    int undoSteps;
    std::optional<float> start = std::nullopt; // the parameter's value before the key, else its default
    bool opensControlEditor = false;
};

const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);

const KeyCase keyCases[] = {
    // A fader: arrows, Shift for a tenth, Page keys, the limits, the default, Return, unused keys.
    {"FaderUp", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::upKey), Expect::rangeStep, 0.01f, 1},
    {"FaderShiftUp", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::upKey, shift, 0), Expect::rangeStep, 0.001f, 1},
    {"FaderPageDown", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::pageDownKey), Expect::rangeStep, -0.1f, 1},
    {"FaderHome", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::homeKey), Expect::value, -60.0f, 1},
    {"FaderEnd", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::endKey), Expect::value, 24.0f, 1},
    {"FaderDelete", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::deleteKey), Expect::value, 0.0f, 1, -6.0f},
    {"FaderBackspace", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::backspaceKey), Expect::value, 0.0f, 1, 6.0f},
    {"FaderReturn", GainLow, 0, GainLow, juce::KeyPress (juce::KeyPress::returnKey), Expect::value, 0.0f, 0, std::nullopt, true},
    // A knob: Right and Left step as Up and Down.
    {"KnobRight", LfoAPhase, 0, LfoAPhase, juce::KeyPress (juce::KeyPress::rightKey), Expect::rangeStep, 0.01f, 1},
    {"KnobShiftLeft", LfoAPhase, 0, LfoAPhase, juce::KeyPress (juce::KeyPress::leftKey, shift, 0), Expect::rangeStep, -0.001f, 1},
    {"KnobSpace", LfoAOffset, 0, LfoAOffset, juce::KeyPress (juce::KeyPress::spaceKey), Expect::value, 0.0f, 0, std::nullopt, true},
    // A stepped knob: one rate per arrow, Shift or not; Page keys a few.
    {"RateUp", LfoASyncRate, 0, LfoASyncRate, juce::KeyPress (juce::KeyPress::upKey), Expect::value, 5.0f, 1},
    {"RateShiftDown", LfoASyncRate, 0, LfoASyncRate, juce::KeyPress (juce::KeyPress::downKey, shift, 0), Expect::value, 3.0f, 1},
    {"RatePageUp", LfoASyncRate, 0, LfoASyncRate, juce::KeyPress (juce::KeyPress::pageUpKey), Expect::value, 9.0f, 1},
    {"RateEnd", LfoASyncRate, 0, LfoASyncRate, juce::KeyPress (juce::KeyPress::endKey), Expect::value, 17.0f, 1},
    // Buttons in a column or a row: Down and Right go to the next, Up stops at the first.
    {"ShapeDown", LfoAType, 0, LfoAType, juce::KeyPress (juce::KeyPress::downKey), Expect::value, 1.0f, 1},
    {"ShapeUpAtFirst", LfoAType, 0, LfoAType, juce::KeyPress (juce::KeyPress::upKey), Expect::value, 0.0f, 0},
    {"ShapePageDown", LfoAType, 0, LfoAType, juce::KeyPress (juce::KeyPress::pageDownKey), Expect::value, 2.0f, 1},
    {"ShapeEnd", LfoAType, 0, LfoAType, juce::KeyPress (juce::KeyPress::endKey), Expect::value, 5.0f, 1},
    {"BusRight", OutputMid, 0, OutputMid, juce::KeyPress (juce::KeyPress::rightKey), Expect::value, 1.0f, 1},
    {"BusReturn", OutputMid, 0, OutputMid, juce::KeyPress (juce::KeyPress::returnKey), Expect::value, 0.0f, 0, std::nullopt, true},
    // A button: Space and Return toggle; arrows switch on and off.
    {"MuteSpace", MuteLow, 0, MuteLow, juce::KeyPress (juce::KeyPress::spaceKey), Expect::value, 1.0f, 1},
    {"MuteReturnOff", MuteLow, 0, MuteLow, juce::KeyPress (juce::KeyPress::returnKey), Expect::value, 0.0f, 1, 1.0f},
    {"MuteUp", MuteLow, 0, MuteLow, juce::KeyPress (juce::KeyPress::upKey), Expect::value, 1.0f, 1},
    // A menu: Down to the next item, Home to the first.
    {"TargetDown", LfoADestination, 0, LfoADestination, juce::KeyPress (juce::KeyPress::downKey), Expect::value, 1.0f, 1},
    {"TargetHome", LfoADestination, 0, LfoADestination, juce::KeyPress (juce::KeyPress::homeKey), Expect::value, 0.0f, 1, 4.0f},
    // The crossover bar's handles: each moves up to the other one.
    {"LowHandleUp", LowFrequency, 0, LowFrequency, juce::KeyPress (juce::KeyPress::upKey), Expect::barStep, 0.01f, 1},
    {"LowHandleEnd", LowFrequency, 0, LowFrequency, juce::KeyPress (juce::KeyPress::endKey), Expect::value, 2500.0f, 1},
    {"LowHandleHome", LowFrequency, 0, LowFrequency, juce::KeyPress (juce::KeyPress::homeKey), Expect::value, 50.0f, 1},
    {"LowHandleDelete", LowFrequency, 0, LowFrequency, juce::KeyPress (juce::KeyPress::deleteKey), Expect::value, 250.0f, 1, 1000.0f},
    {"HighHandleShiftLeft", LowFrequency, 1, HighFrequency, juce::KeyPress (juce::KeyPress::leftKey, shift, 0), Expect::barStep, -0.001f, 1},
    {"HighHandleHome", LowFrequency, 1, HighFrequency, juce::KeyPress (juce::KeyPress::homeKey), Expect::value, 250.0f, 1},
    {"HighHandleReturn", LowFrequency, 1, HighFrequency, juce::KeyPress (juce::KeyPress::returnKey), Expect::value, 2500.0f, 0, std::nullopt, true},
};

class KeysOnControls : public ::testing::TestWithParam<KeyCase>
{
};
} // namespace

// Every kind of control by every kind of key, through the editor's window: the value each key
// leaves, one undo step for each key that changes something (undone, the value is back), and
// Return or Space opening the control editor on a control that is no button.
TEST_P (KeysOnControls, StepLimitDefaultAndOpen)
{
    const auto& row = GetParam();
    ShownEditor shown;
    auto& host = ProductControls::hostParameter (*shown.processor, row.shown);
    const auto* dsp = shown.processor->getKernel()->getParameters()->getDSPParameter (row.shown);
    ASSERT_NE (dsp, nullptr);
    if (row.start.has_value())
        host.setValueNotifyingHost (host.convertTo0to1 (*row.start));
    shown.editor->timerCallback();
    shown.processor->getCurrentTreeState();
    shown.processor->getUndoManager().clearUndoHistory();
    const auto before = ProductControls::valueOf (*shown.processor, row.shown);

    auto* target = shown.editor->getControl (row.control)->getFocusTargets().at (row.target);
    target->grabKeyboardFocus();
    ASSERT_TRUE (target->hasKeyboardFocus (false));
    EXPECT_TRUE (shown.press (row.key));

    auto expected = row.expected;
    if (row.expect == Expect::rangeStep)
        expected = host.convertFrom0to1 (host.convertTo0to1 (before) + row.expected);
    else if (row.expect == Expect::barStep)
        expected = DoubleSliderView::frequencyAt (DoubleSliderView::positionOf (before, *dsp) + row.expected, *dsp);
    EXPECT_NEAR (ProductControls::valueOf (*shown.processor, row.shown), expected, std::abs (expected) * 1e-4f + 1e-4f);
    EXPECT_EQ (shown.editor->getControlEditorOverlay().isVisible(), row.opensControlEditor);
    EXPECT_TRUE (shown.editor->isFocusRingShown());

    shown.editor->getControlEditorOverlay().setVisible (false);
    EXPECT_EQ (shown.undoAll(), row.undoSteps);
    EXPECT_FLOAT_EQ (ProductControls::valueOf (*shown.processor, row.shown), before);
}

INSTANTIATE_TEST_SUITE_P (KeyByControl, KeysOnControls, ::testing::ValuesIn (keyCases), [] (const auto& info)
                          { return std::string (info.param.name); });

// Tab goes through LFO A, the EQ (the crossover's low then high handle, then band by band) and
// LFO B, then the header, and round; Shift+Tab comes back. A hidden control (the free rate while
// the LFO is synced) is passed over.
TEST (WavoloEQEditorKeyboard, TabGoesInReadingOrderAndRound)
{
    ShownEditor shown;
    shown.editor->grabKeyboardFocus();
    MessageLoop::runFor (20);
    ASSERT_TRUE (shown.editor->hasKeyboardFocus (false));
    juce::StringArray visited;
    juce::Component* last = shown.editor.get();
    for (int i = 0; i < 60; ++i)
    {
        // The virtual display may hand the window its focus late, which puts JUCE's focus back on
        // the editor, before or after a Tab: each Tab goes on from the stop the last one reached,
        // and a Tab that ends on the editor itself is pressed again from there.
        if (juce::Component::getCurrentlyFocusedComponent() != last)
            last->grabKeyboardFocus();
        EXPECT_TRUE (shown.press (juce::KeyPress (juce::KeyPress::tabKey)));
        auto* reached = juce::Component::getCurrentlyFocusedComponent();
        if (reached == nullptr || reached == shown.editor.get())
            continue;
        last = reached;
        if (visited.contains (focusedName()) && focusedName() == visited[0])
            break;
        visited.add (focusedName());
    }
    const juce::StringArray controls{"LFO A SYNC", "LFO A SHAPE", "LFO A BEAT RATE", "LFO A OFFSET", "LFO A STEREO PHASE", "LFO A TARGET", "LFO A AMOUNT",
                                     "LOW CROSSOVER", "HIGH CROSSOVER", "LOW GAIN", "LOW MUTE", "LOW OUTPUT BUS", "MID GAIN", "MID MUTE", "MID OUTPUT BUS",
                                     "HIGH GAIN", "HIGH MUTE", "HIGH OUTPUT BUS", "LFO B SYNC", "LFO B SHAPE", "LFO B BEAT RATE", "LFO B OFFSET",
                                     "LFO B STEREO PHASE", "LFO B TARGET", "LFO B AMOUNT"};
    ASSERT_GT (visited.size(), controls.size()) << visited.joinIntoString (" | ");
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ (visited[i], controls[i]) << "stop " << i << ": " << visited.joinIntoString (", ");

    // Round again at the first control; Shift+Tab goes back.
    ASSERT_EQ (focusedName(), controls[0]);
    shown.editor->getControl (LfoAPhase)->grabKeyboardFocus();
    shown.press (juce::KeyPress (juce::KeyPress::tabKey, shift, 0));
    EXPECT_EQ (focusedName(), "LFO A OFFSET");
    shown.press (juce::KeyPress (juce::KeyPress::tabKey, shift, 0));
    EXPECT_EQ (focusedName(), "LFO A BEAT RATE");
}

// Keys that no control uses go on to the host (Space starts its transport) when the editor has the
// focus, and letters do even on a control; the value stays.
TEST (WavoloEQEditorKeyboard, UnusedKeysReachTheHost)
{
    ShownEditor shown;
    shown.editor->grabKeyboardFocus();
    EXPECT_FALSE (shown.press (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (shown.press (juce::KeyPress (juce::KeyPress::upKey)));
    shown.editor->getControl (GainLow)->grabKeyboardFocus();
    EXPECT_FALSE (shown.press (juce::KeyPress ('x', {}, 'x')));
    EXPECT_FALSE (shown.press (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_FLOAT_EQ (ProductControls::valueOf (*shown.processor, GainLow), 0.0f);
}

// Return on a focused control opens the control editor on it; the focus goes to the value field
// and, with Escape, back to the control, which keys work again.
TEST (WavoloEQEditorKeyboard, ControlEditorOpensFromAndReturnsToTheControl)
{
    ShownEditor shown;
    auto* gain = shown.editor->getControl (GainMid);
    gain->grabKeyboardFocus();
    EXPECT_TRUE (shown.press (juce::KeyPress (juce::KeyPress::returnKey)));
    auto& overlay = shown.editor->getControlEditorOverlay();
    ASSERT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getEditor (0).getTitleLabel().getText(), "MID GAIN");
    EXPECT_TRUE (overlay.getEditor (0).getValueField().hasKeyboardFocus (false));
    EXPECT_TRUE (shown.press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (gain->hasKeyboardFocus (false));
    EXPECT_TRUE (shown.press (juce::KeyPress (juce::KeyPress::endKey)));
    EXPECT_FLOAT_EQ (ProductControls::valueOf (*shown.processor, GainMid), 24.0f);
}

// The ring shows while the keyboard is in use (a key worked a control) and goes at a mouse press;
// pictures of it on each
// kind of control (build/snapshots/focus-ring-*.png) are there to be looked at.
TEST (WavoloEQEditorKeyboard, FocusRingOnEveryKindOfControl)
{
    ShownEditor shown;
    const std::pair<const char*, juce::Component*> kinds[] = {
        {"fader", shown.editor->getControl (GainLow)},
        {"knob", shown.editor->getControl (LfoAOffset)},
        {"stepped-knob", shown.editor->getControl (LfoBSyncRate)},
        {"buttons", shown.editor->getControl (LfoAType)},
        {"button", shown.editor->getControl (MuteMid)},
        {"menu", shown.editor->getControl (LfoBDestination)},
        {"crossover-handle", shown.editor->getControl (LowFrequency)->getFocusTargets().at (1)},
        {"header-button", &shown.editor->getHeader().getRandomizeButton()},
    };
    auto& page = *shown.editor->getPages().front();
    for (const auto& [kind, target] : kinds)
    {
        SCOPED_TRACE (kind);
        target->grabKeyboardFocus();
        shown.editor->onControlKeyUsed();
        ASSERT_TRUE (target->hasKeyboardFocus (false)) << focusedName();
        ASSERT_TRUE (shown.editor->isFocusRingShown());
        const auto ring = Snapshots::render (*shown.editor, Kelmor::background);
        Snapshots::write (ring, juce::String ("focus-ring-") + kind);

        SyntheticMouse::clickThroughWindow (page, {1.0f, 1.0f}, juce::ModifierKeys::leftButtonModifier);
        EXPECT_FALSE (shown.editor->isFocusRingShown());
        const auto plain = Snapshots::render (*shown.editor, Kelmor::background);

        // White on the target's left edge with the ring, not without it.
        const auto area = shown.editor->getLocalArea (target, target->getLocalBounds());
        const juce::Point<int> edge (area.getX() + 1, area.getCentreY());
        EXPECT_TRUE (Snapshots::near (ring.getPixelAt (edge.x, edge.y), Kelmor::white, 60)) << area.toString();
        EXPECT_FALSE (Snapshots::near (plain.getPixelAt (edge.x, edge.y), Kelmor::white, 60)) << area.toString();
    }
}
