#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Drives a component's mouse handlers directly, as JUCE would deliver a user's mouse to it, so
    tests need no window or real pointer. Positions are in the component's own coordinates. */
namespace SyntheticMouse
{
/** A mouse event on `component` at `position` with `modifiers` (which carry the button). */
juce::MouseEvent event (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers, int clicks = 1);

/** Press, drag in `steps` equal steps to `to`, and release, with `modifiers` plus the left button. */
void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys modifiers = {}, int steps = 4);

/** A press and release of `button` at `position`, sent through the component's window as the
    windowing system sends them, so that JUCE's own dispatch (hit testing, mouse listeners) runs.
    The component must be on the desktop (addToDesktop). */
void clickThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys button);

/** What one notch of a mouse wheel turned away from the user reports on X11 (JUCE's 50 / 256). */
inline constexpr float wheelNotch = 50.0f / 256.0f;

/** A wheel movement of `deltaY` over `component` at `position`; each call has a time of its own,
    as separate notches do. */
void wheel (juce::Component& component, juce::Point<float> position, float deltaY);

/** A left double-click at `position`: press, release, press, double-click, release. */
void doubleClick (juce::Component& component, juce::Point<float> position);
} // namespace SyntheticMouse
