#pragma once

#include <cstdint>

/** The display unit of a parameter; it decides how stringFromValue formats a value. The numbers are
    stored in templates and presets and must not change. */
enum class ParameterUnit : int32_t
{
    Generic = 0,      ///< 1 decimal, no suffix
    Integer = 1,      ///< 0 decimals, no suffix
    OnOff = 2,        ///< "On" when the rounded value is 1, else "Off"
    Percent = 3,      ///< 0 decimals and "%"
    Seconds = 4,      ///< 1 decimal and "s"
    Milliseconds = 5, ///< "ms" below 1000, seconds with 1 decimal from 1000 on
    Degrees = 6,      ///< 0 decimals and a degree sign
    Rate = 7,         ///< Hz with flag DisplayInHz, otherwise the period in ms or s
    Frequency = 8,    ///< "Hz", 1 decimal below 10 in magnitude
    Decibels = 10     ///< 0 decimals and "dB"
};
