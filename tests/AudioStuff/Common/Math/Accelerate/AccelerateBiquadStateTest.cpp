/*
 * Checks that clearBadStateValue zeros history values that are NaN, infinite, denormal, tiny such
 * as 1e-20 or huge such as -2e15, while keeping ordinary ones like 0.5, and that clear zeros the
 * whole history.
 */
#include "AudioStuff/Common/Math/Accelerate/AccelerateBiquadState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (AccelerateBiquadState, ClearBadStateValueKeepsOnlySaneMagnitudes)
{
    AccelerateBiquadState state;
    state.inputHistory[0] = 1.0e-20f;
    state.inputHistory[1] = 0.5f;
    state.outputHistory[0] = std::numeric_limits<float>::quiet_NaN();
    state.outputHistory[1] = -2.0e15f;
    state.clearBadStateValue();
    EXPECT_EQ (state.inputHistory[0], 0.0f);
    EXPECT_EQ (state.inputHistory[1], 0.5f);
    EXPECT_EQ (state.outputHistory[0], 0.0f);
    EXPECT_EQ (state.outputHistory[1], 0.0f);

    state.outputHistory[0] = std::numeric_limits<float>::infinity();
    state.outputHistory[1] = -3.0e14f;
    state.inputHistory[0] = std::numeric_limits<float>::denorm_min();
    state.clearBadStateValue();
    EXPECT_EQ (state.outputHistory[0], 0.0f);
    // -3e14 survives where -2e15 did not, so the upper cutoff lies between the two magnitudes.
    EXPECT_EQ (state.outputHistory[1], -3.0e14f);
    EXPECT_EQ (state.inputHistory[0], 0.0f);

    state.clear();
    EXPECT_EQ (state.inputHistory[1], 0.0f);
    EXPECT_EQ (state.outputHistory[1], 0.0f);
}
