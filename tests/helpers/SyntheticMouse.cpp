/*
 * Builds mouse events at the current time and hands them straight to a component's handlers,
 * without the desktop's dispatch. clickThroughWindow instead sends a press and a release through
 * the window's peer, so JUCE hit-tests and routes the click as it would a real one. wheel gives
 * each call a later time stamp than the one before.
 */
#include "helpers/SyntheticMouse.h"

namespace SyntheticMouse
{
juce::MouseEvent event (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers, int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    // Pressure is the default value; the event and its original component are both the component,
    // and the mouse-down position and time equal the current ones.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, position, now, clicks, false);
}

void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys modifiers, int steps)
{
    // The left button flag is held during the press and drags; the release carries the caller's
    // modifiers without it.
    const auto pressed = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
    component.mouseDown (event (component, from, pressed));
    for (int i = 1; i <= steps; ++i)
        component.mouseDrag (event (component, from + (to - from) * (static_cast<float> (i) / static_cast<float> (steps)), pressed));
    component.mouseUp (event (component, to, modifiers));
}

void clickThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys button)
{
    // Only a component on a window has a peer; in release builds a missing peer sends nothing.
    auto* peer = component.getPeer();
    jassert (peer != nullptr);
    if (peer == nullptr)
        return;
    // The peer takes positions in the coordinates of the window's top-level component.
    const auto inWindow = peer->getComponent().getLocalPoint (&component, position);
    const auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, button, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, time);
    // Releases 50 ms after the press, with no buttons held.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, time + 50);
}

void wheel (juce::Component& component, juce::Point<float> position, float deltaY)
{
    // Notches with one time stamp count once, as JUCE's slider sees repeated events.
    static juce::int64 lastMillis = 0;
    // Each call gets a time stamp at least 1 ms later than the last one, so two calls in the same
    // millisecond still count as two notches.
    lastMillis = std::max (lastMillis + 1, juce::Time::currentTimeMillis());
    const juce::Time time (lastMillis);
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), position, {}, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                              &component, &component, time, position, time, 0, false);
    // The wheel details are deltaX 0, the given deltaY, not reversed, not smooth and not inertial.
    component.mouseWheelMove (e, {0.0f, deltaY, false, false, false});
}

void doubleClick (juce::Component& component, juce::Point<float> position)
{
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    component.mouseDown (event (component, position, left));
    component.mouseUp (event (component, position, {}));
    // The second press carries a click count of 2 and is followed by mouseDoubleClick, then the
    // release.
    component.mouseDown (event (component, position, left, 2));
    component.mouseDoubleClick (event (component, position, left, 2));
    component.mouseUp (event (component, position, {}, 2));
}
} // namespace SyntheticMouse
