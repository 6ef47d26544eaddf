/*
 * Decides whether a group of controls is enabled, from the current values of its state parameters.
 */
#include "JUCEui/UI/ParameterGroup.h"

#include <algorithm>
#include <utility>

ParameterGroup::ParameterGroup (std::vector<StateParameter> groupStates, std::vector<int> controlled, bool any)
    : states (std::move (groupStates))
    , parameters (std::move (controlled))
    , anyState (any)
{
}

bool ParameterGroup::isEnabled() const
{
    const auto isAmongValues = [] (const StateParameter& state)
    { return std::find (state.values.begin(), state.values.end(), state.currentValue) != state.values.end(); };
    // With anyState, one state that is on is enough, and no states at all gives false. Otherwise
    // every state must be on, so no states gives true. A state with empty values counts only
    // positive values as on here, but any non-zero value below.
    if (anyState)
        return std::any_of (states.begin(), states.end(), [&] (const StateParameter& state)
                            { return state.values.empty() ? state.currentValue > 0 : isAmongValues (state); });
    return std::all_of (states.begin(), states.end(), [&] (const StateParameter& state)
                        { return state.values.empty() ? state.currentValue != 0 : isAmongValues (state); });
}
