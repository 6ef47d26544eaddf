#pragma once

#include <cstdint>

/** Bit flags of a parameter; a parameter's `flags` is the bitwise OR of them. */
enum class ParameterFlags : uint32_t
{
    NoRamp = 0x2,              ///< no ramper: the kernel applies the value at once and calls updateParameter
    LinearFrequency = 0x4,     ///< a Frequency parameter whose DSP value stays in Hz instead of the note domain
    DestinationSelector = 0x8, ///< made from a modulation destination group
    DisplayInHz = 0x10,        ///< a Rate parameter shown in Hz rather than as a period
    PresetAsText = 0x20,       ///< presets store the display text and read it back with stringToIntValue
    RawFeedback = 0x80,        ///< modulation feedback is reported unnormalised
    ShowModulation = 0x100     ///< the kernel raises the modulation-display flag when it is modulated
};

/** The bit of one flag, for building and testing a `flags` word. */
constexpr uint32_t flagBit (ParameterFlags flag) noexcept
{
    return static_cast<uint32_t> (flag);
}

/** The OR of two flags. */
constexpr uint32_t operator| (ParameterFlags a, ParameterFlags b) noexcept
{
    return flagBit (a) | flagBit (b);
}
