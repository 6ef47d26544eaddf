#pragma once

#include <cstdint>

/** A parameter taking part in modulation: its index, and whether it is modulated per voice. */
struct ParameterElement
{
    uint64_t index = 0;
    bool perVoice = false;

    /** Orders elements by index, ascending. */
    static bool compare (const ParameterElement& a, const ParameterElement& b) noexcept { return a.index < b.index; }
};
