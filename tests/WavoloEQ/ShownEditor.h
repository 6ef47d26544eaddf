#pragma once

#include "WavoloEQ/WavoloEQEditor.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <memory>

/** The product's editor on the desktop, as a host shows it, with its window holding the system's
    keyboard focus, so that tests send keys through its window as a user types them. */
struct ShownEditor
{
    ShownEditor();
    ~ShownEditor();

    ShownEditor (const ShownEditor&) = delete;
    ShownEditor& operator= (const ShownEditor&) = delete;

    /** Presses `key` as the windowing system delivers it, lets the text fields answer (they do
        through the message loop) and has the parameters' tree take the change, as the processor's
        timer would; whether the editor used the key. */
    bool press (const juce::KeyPress& key);

    /** Undoes every step recorded since the history was cleared; how many there were. */
    int undoAll();

    std::unique_ptr<WavoloEQProcessor> processor;
    std::unique_ptr<WavoloEQEditor> editor;
};
