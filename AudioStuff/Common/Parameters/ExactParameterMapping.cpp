#include "AudioStuff/Common/Parameters/ExactParameterMapping.h"

#include "AudioStuff/Common/Parameters/Parameter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/** Powers of ten from which the simplest value is picked, coarsest first. */
constexpr double coarsestStep = 1.0e5;
constexpr double finestStep = 1.0e-7;

/** The last value from `start` toward `end` for which `holds` is still true, where it holds on one
    stretch from `start` on. Steps that double from one unit in the last place find a value beyond
    the stretch in a few tries (the stretches met here are a few units wide); a bisection then
    closes in on its end. */
template <typename Predicate>
float lastHolding (float start, float end, Predicate holds) noexcept
{
    const auto upward = end > start;
    auto inside = start;
    auto outside = end;
    // At least the smallest normal float: hosts process with denormals read as zero, where the
    // step from 0 to the next (denormal) float would be 0 and the search would never move.
    auto step = std::max (std::abs (static_cast<double> (std::nextafter (start, end)) - static_cast<double> (start)),
                          static_cast<double> (std::numeric_limits<float>::min()));
    while (inside != end)
    {
        const auto next = upward ? std::min (static_cast<double> (inside) + step, static_cast<double> (end)) : std::max (static_cast<double> (inside) - step, static_cast<double> (end));
        const auto probe = static_cast<float> (next);
        if (! holds (probe))
        {
            outside = probe;
            break;
        }
        inside = probe;
        step *= 2.0;
    }

    if (inside == end)
        return end;

    for (;;)
    {
        const auto middle = static_cast<float> ((static_cast<double> (inside) + static_cast<double> (outside)) / 2.0);
        if (middle == inside || middle == outside)
            return inside;

        if (holds (middle))
            inside = middle;
        else
            outside = middle;
    }
}
} // namespace

ExactParameterMapping::ExactParameterMapping (const Parameter& parameter)
    : min (parameter.min)
    , max (parameter.max)
    , from (parameter.fromNormalised)
    , to (parameter.toNormalised)
{
}

float ExactParameterMapping::toNormalised (float value) const noexcept
{
    if (to != nullptr)
    {
        to (min, max, &value, 1);
        return value;
    }

    return max > min ? (std::clamp (value, min, max) - min) / (max - min) : 0.0f;
}

float ExactParameterMapping::curveFrom (float normalised) const noexcept
{
    if (from != nullptr)
    {
        from (min, max, &normalised, 1);
        return normalised;
    }

    return min + std::clamp (normalised, 0.0f, 1.0f) * (max - min);
}

float ExactParameterMapping::fromNormalised (float normalised) const noexcept
{
    // The inverse is taken of toNormalised itself, the curve from positions serving only as the
    // first guess: the two curves need not be exact inverses of each other.
    const auto requested = std::clamp (normalised, 0.0f, 1.0f);
    const auto guess = std::clamp (curveFrom (requested), min, max);
    const auto atOrAbove = [this, requested] (float value)
    { return toNormalised (value) >= requested; };
    const auto below = [this, requested] (float value)
    { return toNormalised (value) < requested; };

    auto lowest = atOrAbove (guess) ? lastHolding (guess, min, atOrAbove) : lastHolding (guess, max, below);
    if (! atOrAbove (lowest))
        lowest = std::nextafter (lowest, max);

    // Where no value sits exactly at the requested position, the position of the nearest value
    // above it stands for it; its simplest value is returned, so that value's own position gives
    // it back.
    const auto position = toNormalised (lowest);
    const auto at = [this, position] (float value)
    { return toNormalised (value) == position; };

    const auto highest = lastHolding (lowest, max, at);
    for (auto step = coarsestStep; step >= finestStep; step /= 10.0)
    {
        // Adding 0 turns -0 into 0.
        const auto candidate = static_cast<float> (std::ceil (static_cast<double> (lowest) / step) * step) + 0.0f;
        if (candidate >= lowest && candidate <= highest && at (candidate))
            return candidate;
    }

    return lowest;
}
