#include "tests/WavoloEQ/ShownEditor.h"

#include "helpers/MessageLoop.h"
#include "tests/WavoloEQ/ProcessorHarness.h"

ShownEditor::ShownEditor()
    : processor (ProcessorHarness::makeProcessor (ProcessorHarness::Layout::stereo))
    , editor (dynamic_cast<WavoloEQEditor*> (processor->createEditor()))
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->timerCallback();
    // The window takes the system's keyboard focus first, as a host's window has it, so that no
    // late focus event moves the focus within it.
    editor->getPeer()->grabFocus();
    MessageLoop::runFor (300);
}

ShownEditor::~ShownEditor()
{
    editor->removeFromDesktop();
}

bool ShownEditor::press (const juce::KeyPress& key)
{
    const auto used = editor->getPeer()->handleKeyPress (key);
    MessageLoop::runFor (10);
    processor->getCurrentTreeState();
    return used;
}

int ShownEditor::undoAll()
{
    int steps = 0;
    for (; processor->getUndoManager().canUndo(); ++steps)
        processor->undo();
    return steps;
}
