#pragma once

#include <vector>

/** Controls whose enabled state follows other parameters' values. */
struct ParameterGroup
{
    /** A parameter whose value decides, and the values that count as "on" (empty: any non-zero
        value). currentValue is kept by the editor on the message thread. */
    struct StateParameter
    {
        int parameterIndex = -1;
        std::vector<int> values;
        int currentValue = 0;
    };

    ParameterGroup (std::vector<StateParameter> states, std::vector<int> parameters, bool anyState);

    /** Whether the controls are enabled for the states' current values: with anyState, when some
        state is on; otherwise unless some state is off. */
    [[nodiscard]] bool isEnabled() const;

    std::vector<StateParameter> states;
    std::vector<int> parameters;
    bool anyState = false;
    bool dirty = false;
};
