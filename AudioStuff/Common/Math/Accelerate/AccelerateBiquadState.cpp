#include "AudioStuff/Common/Math/Accelerate/AccelerateBiquadState.h"

#include <cmath>

namespace
{
/** Filter memories are kept only strictly between these magnitudes: smaller ones are cleared
    before they become denormal, larger ones before they overflow. */
constexpr double smallestSaneMagnitude = 1.0e-15, largestSaneMagnitude = 1.0e15;

// Compared in double precision so that the bounds themselves are exact.
float keepIfSane (float value) noexcept
{
    const double magnitude = std::fabs (static_cast<double> (value));
    return (magnitude > smallestSaneMagnitude && magnitude < largestSaneMagnitude) ? value : 0.0f;
}
} // namespace

void AccelerateBiquadState::clear() noexcept
{
    inputHistory[0] = inputHistory[1] = 0.0f;
    outputHistory[0] = outputHistory[1] = 0.0f;
}

void AccelerateBiquadState::settle (float value) noexcept
{
    inputHistory[0] = inputHistory[1] = value;
    outputHistory[0] = outputHistory[1] = value;
}

void AccelerateBiquadState::clearBadStateValue() noexcept
{
    for (int i = 0; i < 2; ++i)
    {
        inputHistory[i] = keepIfSane (inputHistory[i]);
        outputHistory[i] = keepIfSane (outputHistory[i]);
    }
}
