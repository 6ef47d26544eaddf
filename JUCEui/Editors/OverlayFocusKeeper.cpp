#include "JUCEui/Editors/OverlayFocusKeeper.h"

#include "JUCEui/UI/Overlays/Overlay.h"

namespace
{
bool isWithin (const juce::Component* component, const juce::Component& area)
{
    return component != nullptr && (component == &area || area.isParentOf (component));
}
} // namespace

OverlayFocusKeeper::OverlayFocusKeeper (juce::Component& editorToKeep, std::function<Overlay*()> overlay)
    : editor (editorToKeep)
    , shownOverlay (std::move (overlay))
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

OverlayFocusKeeper::~OverlayFocusKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    if (topLevel != nullptr)
        topLevel->removeKeyListener (this);
}

void OverlayFocusKeeper::attachToTopLevel()
{
    auto* top = editor.getTopLevelComponent();
    if (top == topLevel.getComponent())
        return;
    if (topLevel != nullptr)
        topLevel->removeKeyListener (this);
    topLevel = top;
    top->addKeyListener (this);
}

Overlay* OverlayFocusKeeper::getShownOverlay() const
{
    auto* overlay = shownOverlay();
    return overlay != nullptr && overlay->isShowing() ? overlay : nullptr;
}

void OverlayFocusKeeper::keepFocusInShownOverlay()
{
    auto* overlay = getShownOverlay();
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus in another window (or none) stays where it is: only this window's focus is moved.
    if (overlay == nullptr || isWithin (focused, *overlay) || ! isWithin (focused, *editor.getTopLevelComponent()))
        return;
    overlay->getFocusTarget().grabKeyboardFocus();
}

void OverlayFocusKeeper::globalFocusChanged (juce::Component*)
{
    keepFocusInShownOverlay();
}

bool OverlayFocusKeeper::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Here come the keys that nothing focused in the window used, or that reached the window
    // while nothing in it had the focus.
    auto* overlay = getShownOverlay();
    if (overlay == nullptr || isWithin (juce::Component::getCurrentlyFocusedComponent(), *overlay))
        return false;

    overlay->getFocusTarget().grabKeyboardFocus();
    if (auto* peer = overlay->getPeer(); peer != nullptr && isWithin (juce::Component::getCurrentlyFocusedComponent(), *overlay))
        return peer->handleKeyPress (key);
    // A key that the overlay cannot take goes nowhere rather than to a control behind it.
    return true;
}
