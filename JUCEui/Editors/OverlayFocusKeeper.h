#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Overlay;

/** Keeps the keys with the overlay that covers the editor, in any host.

    In a host's window (jalv's GTK window, for one) the host and the window system move the system
    focus in and out of the plug-in's window on their own. JUCE answers each return of the focus by
    focusing its window's first focusable component (the editor, or a control behind the overlay)
    unless the component it last saw focused is still showing; so the field of a panel opened
    since loses the focus, the panel no longer takes keys and Return may act on a control behind
    it. The keeper hands the focus back to the shown overlay's focus target whenever it lands
    elsewhere in the editor's window, and routes keys that reach the window while nothing in the
    overlay has the focus to that target, never to a control behind it. Message thread. */
class OverlayFocusKeeper final : private juce::FocusChangeListener,
                                 private juce::KeyListener
{
public:
    /** `shownOverlay` returns the overlay shown over `editor`, or null. */
    OverlayFocusKeeper (juce::Component& editor, std::function<Overlay*()> shownOverlay);
    ~OverlayFocusKeeper() override;

    /** Moves the focus to the shown overlay's focus target when it sits elsewhere in the editor's
        window; nothing while no overlay is shown or the window does not have the focus. */
    void keepFocusInShownOverlay();

    /** Listens for keys at the editor's top-level component; call when the editor's parents change. */
    void attachToTopLevel();

private:
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;

    /** The shown overlay, when it is on the screen. */
    [[nodiscard]] Overlay* getShownOverlay() const;

    juce::Component& editor;
    std::function<Overlay*()> shownOverlay;
    juce::Component::SafePointer<juce::Component> topLevel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayFocusKeeper)
};
