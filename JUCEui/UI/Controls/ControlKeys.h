#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The keys that work a focused control, and how far a key moves a value. Keys with Ctrl, Alt or
    Cmd held are never a control's: they belong to the editor (undo) or the host. */
namespace ControlKeys
{
enum class Command
{
    up,        // Up or Right
    down,      // Down or Left
    upAlong,   // Right: up for a value, on along a row
    downAlong, // Left
    pageUp,
    pageDown,
    toStart,   // Home: the minimum, or the first item
    toEnd,     // End: the maximum, or the last item
    toDefault, // Delete or Backspace
    activate   // Return or Space: the control editor, or a button's toggle
};

struct Action
{
    Command command;
    /** Shift held on an arrow: a tenth of the step, as a Shift-drag moves. */
    bool fine = false;
};

/** The action of `key`, or nothing for a key that no control uses. */
[[nodiscard]] std::optional<Action> actionOf (const juce::KeyPress& key);

/** How far (in a continuous parameter's 0..1 range) an arrow, a Shift-arrow and a Page key move. */
constexpr float step = 0.01f;
constexpr float fineStep = 0.001f;
constexpr float pageStep = 0.1f;

/** How many items a Page key moves a stepped parameter of `count` values: about a quarter of
    them, at least one. */
[[nodiscard]] int pageItems (int count);

/** The signed amount an arrow or Page action moves: `step` units for an arrow (a tenth of it when
    fine) and `page` for a Page key; for a list drawn downwards or rightwards (`listOrder`), Up and
    Page Up go back towards the first item. 0 for any other command. */
[[nodiscard]] float signedAmount (Action action, float stepSize, float page, bool listOrder);
} // namespace ControlKeys
