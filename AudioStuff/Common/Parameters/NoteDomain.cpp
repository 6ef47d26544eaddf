#include "AudioStuff/Common/Parameters/NoteDomain.h"

#include <cmath>

namespace NoteDomain
{
    float noteFromFrequency (float frequencyHz) noexcept
    {
        // 17.31234 is 12 / ln 2 and 0.1223122 the reciprocal of note 0's frequency.
        if (frequencyHz > 0.0f)
            return 17.31234f * std::log (0.1223122f * frequencyHz);
        return -1500.0f;
    }

    float frequencyFromNote (float note) noexcept
    {
        if (note <= -1500.0f)
            return 0.0f;
        if (note > 1499.0f)
            return 3.282408e38f;
        // 0.05776227 is ln 2 / 12.
        return 8.175799f * std::exp (0.05776227f * note);
    }
} // namespace NoteDomain
