/*
 * Turns a key press into a control command, then into a signed distance: actionOf classifies the
 * key, pageItems sizes a Page jump for stepped parameters, and signedAmount gives the amount for
 * the caller to apply.
 */
#include "JUCEui/UI/Controls/ControlKeys.h"

std::optional<ControlKeys::Action> ControlKeys::actionOf (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown())
        return std::nullopt;
    const auto code = key.getKeyCode();
    const auto shift = mods.isShiftDown();
    if (code == juce::KeyPress::upKey)
        return Action{Command::up, shift};
    if (code == juce::KeyPress::downKey)
        return Action{Command::down, shift};
    if (code == juce::KeyPress::rightKey)
        return Action{Command::upAlong, shift};
    if (code == juce::KeyPress::leftKey)
        return Action{Command::downAlong, shift};
    // Shift only refines the arrows; Shift with any other key belongs to no control.
    if (shift)
        return std::nullopt;
    if (code == juce::KeyPress::pageUpKey)
        return Action{Command::pageUp};
    if (code == juce::KeyPress::pageDownKey)
        return Action{Command::pageDown};
    if (code == juce::KeyPress::homeKey)
        return Action{Command::toStart};
    if (code == juce::KeyPress::endKey)
        return Action{Command::toEnd};
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return Action{Command::toDefault};
    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
        return Action{Command::activate};
    return std::nullopt;
}

int ControlKeys::pageItems (int count)
{
    // Rounds count/4 half up: 10 values give (10+2)/4 = 3 items, 2 values give 1, and 0 or 1 value
    // still give 1.
    return std::max (1, (count + 2) / 4);
}

float ControlKeys::signedAmount (Action action, float stepSize, float page, bool listOrder)
{
    // With stepSize 0.01 a fine arrow moves 0.001, the same as fineStep.
    const auto arrow = action.fine ? stepSize * 0.1f : stepSize;
    switch (action.command)
    {
        // In list order the first item is at the top, so Up moves towards a lower index; Right and
        // Left ignore listOrder.
        case Command::up:
            return listOrder ? -arrow : arrow;
        case Command::down:
            return listOrder ? arrow : -arrow;
        case Command::upAlong:
            return arrow;
        case Command::downAlong:
            return -arrow;
        case Command::pageUp:
            return listOrder ? -page : page;
        case Command::pageDown:
            return listOrder ? page : -page;
        case Command::toStart:
        case Command::toEnd:
        case Command::toDefault:
        case Command::activate:
            return 0.0f;
    }
    // Reached only for a value outside the enumerators.
    return 0.0f;
}
