/*
 * Tests how ControlEditorOverlay lays out zero, one, two and more entries, and that it closes
 * without applying a typed value. The helpers map a kernel parameter index to the host parameter
 * of the same name and wrap both in an EditableParameter. valueOf reads the host value back in the
 * parameter's own range, so any write through the overlay would show as a changed number.
 */
#include "JUCEui/UI/Overlays/ControlEditorOverlay.h"
#include "helpers/MessageLoop.h"
#include "helpers/SyntheticMouse.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::RangedAudioParameter& hostParameter (TestEffectProcessor& processor, TestEffectKernel::Index index)
{
    // The kernel parameter's name is the key into the value tree state.
    return *processor.getValueTreeState().getParameter (processor.getKernel()->getParameters()->getDSPParameter (index)->name);
}

EditableParameter editableOf (TestEffectProcessor& processor, TestEffectKernel::Index index)
{
    auto* parameter = processor.getKernel()->getParameters()->getDSPParameter (index);
    return {&hostParameter (processor, index), ControlParameter (juce::String (parameter->name), parameter), {}};
}

float valueOf (TestEffectProcessor& processor, TestEffectKernel::Index index)
{
    auto& parameter = hostParameter (processor, index);
    // getValue is normalised to 0..1, and convertFrom0to1 maps it back to the parameter's range.
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace

// Before any right-click the overlay holds no entries: laying it out must not divide by their
// number. One entry takes the middle fifth, two share three fifths, and a longer list shows two.
TEST (ControlEditorOverlay, LaysOutZeroOneTwoAndTooManyEntries)
{
    TestEffectProcessor processor;
    ControlEditorOverlay overlay (&processor.getUndoManager());
    overlay.setSize (1000, 400);
    EXPECT_FALSE (overlay.getEditor (0).isVisible());

    overlay.setControls ({editableOf (processor, TestEffectKernel::Gain)});
    EXPECT_TRUE (overlay.getEditor (0).isVisible());
    EXPECT_FALSE (overlay.getEditor (1).isVisible());
    // One entry in a 1000 by 400 overlay takes a fifth of the width, 200 pixels starting at x=400,
    // and is 120 high starting at y=140, so it is centred vertically.
    EXPECT_EQ (overlay.getEditor (0).getBounds(), juce::Rectangle<int> (400, 140, 200, 120));

    overlay.setControls ({editableOf (processor, TestEffectKernel::Gain), editableOf (processor, TestEffectKernel::Mix), editableOf (processor, TestEffectKernel::Steps)});
    // Three entries are given, but only two are kept.
    EXPECT_EQ (overlay.getControls().size(), 2u);
    EXPECT_TRUE (overlay.getEditor (1).isVisible());
    // Two entries share three fifths of the width, 600 pixels, as two 300-wide editors running
    // from 200 to 800.
    EXPECT_EQ (overlay.getEditor (0).getBounds(), juce::Rectangle<int> (200, 140, 300, 120));
    EXPECT_EQ (overlay.getEditor (1).getBounds(), juce::Rectangle<int> (500, 140, 300, 120));

    overlay.setSize (0, 0);
    // At zero size the editor collapses to empty bounds rather than a negative size.
    EXPECT_TRUE (overlay.getEditor (0).getBounds().isEmpty());
}

// A press beside the panel and Escape in the value field close it and change nothing.
TEST (ControlEditorOverlay, APressBesideOrEscapeClosesWithoutApplying)
{
    TestEffectProcessor processor;
    ControlEditorOverlay overlay (&processor.getUndoManager());
    overlay.setSize (1000, 400);
    overlay.setControls ({editableOf (processor, TestEffectKernel::Gain)});
    overlay.setVisible (true);
    const auto before = valueOf (processor, TestEffectKernel::Gain);
    auto& field = overlay.getEditor (0).getValueField();
    // The value is typed but never applied. Neither way of closing may commit it.
    field.setText ("-12");

    // A press at (10,10) lies outside the centred panel, so it hides the overlay.
    overlay.mouseDown (SyntheticMouse::event (overlay, {10.0f, 10.0f}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (overlay.isVisible());

    overlay.setVisible (true);
    // The field consumes Escape. The overlay hides later through the message loop, so the test
    // waits up to 2 s.
    EXPECT_TRUE (field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (MessageLoop::runUntil ([&]
                                        { return ! overlay.isVisible(); },
                                        2000));
    EXPECT_FLOAT_EQ (valueOf (processor, TestEffectKernel::Gain), before);
}
