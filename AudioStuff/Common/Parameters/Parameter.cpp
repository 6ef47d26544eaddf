/*
 * Implements Parameter: conversion between the values a host or UI sees and the values the kernel
 * processes, reads and writes of the current value, lookups in a table of discrete values, and
 * text for display. A value is carried by a ramper when one exists; otherwise it is stored
 * directly in an atomic with relaxed order, and every accessor checks for the ramper first. A
 * parameter with a value table shows indices to the UI and hands table entries to DSP. A
 * logarithmic frequency parameter hands DSP note numbers, which getRequestedUIValue turns back
 * into Hz.
 */
#include "AudioStuff/Common/Parameters/Parameter.h"

#include "AudioStuff/Common/Math/Accelerate/SignalProcessing.h"
#include "AudioStuff/Common/Math/Units.h"
#include "AudioStuff/Common/NumberText.h"
#include "AudioStuff/Common/Parameters/NoteDomain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace
{
uint32_t combine (const std::vector<ParameterFlags>& flags)
{
    uint32_t bits = 0;
    // Flags are ORed together, so a flag listed twice counts once.
    for (auto flag : flags)
        bits |= flagBit (flag);
    return bits;
}

int32_t checkedFeedbackSize (unsigned long size)
{
    // Throws when the size exceeds int32_t, before any member is built.
    if (size > static_cast<unsigned long> (std::numeric_limits<int32_t>::max()))
        throw std::out_of_range ("feedback size does not fit in 32 bits");
    return static_cast<int32_t> (size);
}

/** v rounded half away from zero, as an index; values that are no valid int (NaN, huge)
    give a negative index, which every bounds-tested table refuses. */
int roundToIndex (float v) noexcept
{
    const auto rounded = std::round (v);
    // The negated comparison is also true for NaN, and 2^31 is the first magnitude an int cannot
    // hold.
    if (! (std::abs (rounded) < static_cast<float> (Units::twoToThe31)))
        return -1;
    return static_cast<int> (rounded);
}

/** x clamped to lo..hi, with NaN giving hi. */
float clampToRange (float x, float lo, float hi) noexcept
{
    if (std::isnan (x))
        return hi;
    return std::clamp (x, lo, hi);
}

std::string fixed (double v, int decimals)
{
    // Example: -0.004 at two decimals gives "-0.00", which has no nonzero digit and becomes
    // "0.00".
    auto text = NumberText::fixed (v, decimals);
    // A small negative value that rounds to zero reads "0", not "-0".
    if (! text.empty() && text[0] == '-' && text.find_first_of ("123456789") == std::string::npos)
        text.erase (0, 1);
    return text;
}
} // namespace

Parameter::Parameter (int32_t indexToUse, std::string nameToUse, float minToUse, float maxToUse, float defaultToUse, ParameterUnit unitToUse, const std::vector<ParameterFlags>& flagsToUse, float ratioToUse)
    : ParameterBase (indexToUse, std::move (nameToUse), 0)
    , min (minToUse)
    , max (maxToUse)
    , defaultValue (defaultToUse)
    , unit (unitToUse)
    , flags (combine (flagsToUse))
    , ratio (ratioToUse)
    , value (! hasFlag (ParameterFlags::NoRamp), unitToUse == ParameterUnit::Integer)
{
}

// Copies the template's range, unit, flags, curves and tables; the value is treated as integer
// only for Integer units without a value table.
Parameter::Parameter (int32_t indexToUse, std::string nameToUse, const ParameterTemplate& t, float defaultToUse, unsigned long feedbackSizeToUse)
    : ParameterBase (indexToUse, std::move (nameToUse), checkedFeedbackSize (feedbackSizeToUse))
    , min (t.min)
    , max (t.max)
    , defaultValue (defaultToUse)
    , unit (t.unit)
    , flags (t.flags)
    , ratio (t.ratio)
    , values (t.values)
    , valueNames (t.valueNames)
    , destinationGroup (t.destinationGroup)
    , fromNormalised (t.fromNormalised)
    , toNormalised (t.toNormalised)
    , stringFunction (t.stringFunction)
    , value (! hasFlag (ParameterFlags::NoRamp), t.unit == ParameterUnit::Integer && t.values.empty())
{
}

//==============================================================================
float Parameter::setValue (float v, unsigned long frames)
{
    // With a ramper, the value moves toward v over the given frames and the ramper supplies the
    // result; without one, v is stored at once and returned.
    if (value.ramper != nullptr)
        return value.ramper->startRamp (v, frames, value.isInteger);

    value.value.store (v, std::memory_order_relaxed);
    return v;
}

void Parameter::requestValue (float v) noexcept
{
    if (value.ramper != nullptr)
        value.ramper->requestRamp (v);
    else
        value.value.store (v, std::memory_order_relaxed);
}

float Parameter::getDSPValue() const noexcept
{
    // With a ramper, the value read is the ramper's goal rather than a stored value.
    if (value.ramper != nullptr)
        return value.ramper->getGoal();
    return value.value.load (std::memory_order_relaxed);
}

float Parameter::getUIValue() const
{
    const auto v = getDSPValue();
    // A parameter with a value table shows its index, not the entry.
    return values.empty() ? v : valueToIndex (v, 0.0f);
}

void Parameter::init() noexcept
{
    if (value.ramper != nullptr)
        value.ramper->init();
}

void Parameter::reset() noexcept
{
    if (value.ramper != nullptr)
        value.ramper->reset();
}

//==============================================================================
float Parameter::valueToIndex (float v, float hint) const noexcept
{
    const auto size = values.size();
    const auto hinted = static_cast<long> (hint);
    // The hint is tested first, so frames whose value has not changed cost one comparison each.
    if (hinted >= 0 && static_cast<std::size_t> (hinted) < size && values[static_cast<std::size_t> (hinted)] == v)
        return hint;

    if (size == 0)
        return 0.0f;

    // The table ascends, so the distance falls until the nearest entry and rises after it.
    auto smallest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < size; ++i)
    {
        const auto difference = v - values[i];
        if (difference == 0.0f)
            return static_cast<float> (i);

        const auto distance = std::abs (difference);
        // Example with table 0.5, 1, 2, 4 and v = 1.8: the distances are 1.3, 0.8, 0.2, then 2.2,
        // which does not fall, so index 2 is returned. On a tie (v = 1.5) the earlier entry wins,
        // and NaN stops at index 0 because its distance compares false.
        if (! (distance < smallest))
            return static_cast<float> (i == 0 ? 0 : i - 1);

        smallest = distance;
    }

    // A v beyond the last entry gets closer at every step, so it ends here.
    return static_cast<float> (size - 1);
}

void Parameter::valueToIndex (float* buffer, unsigned long count) noexcept
{
    for (unsigned long i = 0; i < count; ++i)
    {
        // lastIndex carries over between frames and calls as the next hint.
        lastIndex = valueToIndex (buffer[i], lastIndex);
        buffer[i] = lastIndex;
    }
}

void Parameter::indexToValue (float* buffer, unsigned long count) const noexcept
{
    if (values.empty())
        return;

    const auto size = values.size();
    // Indices are clamped and rounded before the read, so an out-of-range or fractional index
    // picks the nearest end or entry.
    SignalProcessing::clip (buffer, 0.0f, static_cast<float> (size - 1), buffer, count);
    SignalProcessing::roundToInt (buffer, buffer, count);
    SignalProcessing::tableRead (buffer, values.data(), size, buffer, count);
}

float Parameter::convertValueForUI (float dsp) const noexcept
{
    if (! values.empty())
        return valueToIndex (dsp, 0.0f);

    // Dividing by ratio undoes the scaling of convertValueForDSP, and NaN lands on max.
    return clampToRange (dsp / ratio, min, max);
}

float Parameter::convertValueForDSP (float uiValue)
{
    // Immediate parameters only clamp, skipping the table and frequency conversions.
    if (hasFlag (ParameterFlags::NoRamp))
        return clampToRange (uiValue, min * ratio, max * ratio);

    if (! values.empty())
    {
        // The raw index is kept for getRequestedUIValue, while the entry used is the index
        // rounded: 2.6 picks entry 3.
        uiIndex.store (clampToRange (uiValue, 0.0f, max), std::memory_order_relaxed);
        const auto entry = clampToRange (std::round (uiValue), 0.0f, static_cast<float> (static_cast<int> (max)));
        return values.at (static_cast<std::size_t> (entry));
    }

    // Logarithmic frequencies reach DSP as note numbers, clamped to the notes of min and max: 440
    // Hz in 20..20000 becomes about note 69.
    if (unit == ParameterUnit::Frequency && ! hasFlag (ParameterFlags::LinearFrequency))
        return std::clamp (NoteDomain::noteFromFrequency (uiValue), NoteDomain::noteFromFrequency (min), NoteDomain::noteFromFrequency (max));

    return clampToRange (uiValue * ratio, min * ratio, max * ratio);
}

float Parameter::convertValueForKernel (float uiValue, float) const
{
    return uiValue;
}

float Parameter::getRequestedUIValue() const
{
    if (hasFlag (ParameterFlags::NoRamp) && values.empty())
        return getUIValue();

    if (! values.empty())
        return uiIndex.load (std::memory_order_relaxed);

    // Undoes convertValueForDSP: note numbers go back to Hz, and other values are divided by
    // ratio.
    if (unit == ParameterUnit::Frequency && ! hasFlag (ParameterFlags::LinearFrequency))
        return NoteDomain::frequencyFromNote (getDSPValue());

    return getDSPValue() / ratio;
}

//==============================================================================
std::string Parameter::stringFromValue (float v) const
{
    const auto i = roundToIndex (v);

    // Names, then a formatting function, then a value table take precedence over the unit, each
    // indexed by v rounded; at throws std::out_of_range for an index outside the table.
    if (! valueNames.empty())
        return valueNames.at (static_cast<std::size_t> (i));

    if (stringFunction != nullptr)
        return stringFunction (i);

    if (! values.empty())
    {
        // Trailing zeros are trimmed by measuring them at six decimals: 2.5 prints "2.500000" with
        // its last nonzero digit one place after the point, so it prints again as "2.5", and 3
        // gets zero places and prints "3".
        const auto entry = static_cast<double> (values.at (static_cast<std::size_t> (i)));
        const auto text = fixed (entry, 6);
        const auto lastDigit = text.find_last_not_of ('0');
        const auto point = text.find ('.');
        return fixed (entry, static_cast<int> (lastDigit - point));
    }

    const auto milliseconds = [this] (float ms)
    {
        if (ms >= Units::millisecondsPerSecond)
            return stringWithDecimals (ms / Units::millisecondsPerSecond, 1) + "s";
        return stringWithDecimals (ms, 0) + "ms";
    };

    switch (unit)
    {
        case ParameterUnit::Integer:
            return stringWithDecimals (v, 0);
        case ParameterUnit::OnOff:
            return std::round (v) == 1.0f ? "On" : "Off";
        case ParameterUnit::Percent:
            return stringWithDecimals (v, 0) + "%";
        case ParameterUnit::Seconds:
            return stringWithDecimals (v, 1) + "s";
        case ParameterUnit::Milliseconds:
            return milliseconds (v);
        case ParameterUnit::Degrees:
            return stringWithDecimals (v, 0) + "\u00B0";
        case ParameterUnit::Rate:
            if (hasFlag (ParameterFlags::DisplayInHz))
                return stringWithDecimals (v, 2) + "Hz";
            // A rate is shown as its period: 2 Hz gives 500 ms and reads "500ms", while 0.5 Hz
            // gives 2000 ms and reads "2.0s".
            return milliseconds (static_cast<float> (static_cast<double> (Units::millisecondsPerSecond) / static_cast<double> (v)));
        case ParameterUnit::Frequency:
            // Example: 440 reads "440Hz" and 5 reads "5.0Hz".
            return stringWithDecimals (v, (v >= 10.0f || v <= -10.0f) ? 0 : 1) + "Hz";
        case ParameterUnit::Decibels:
            return stringWithDecimals (v, 0) + "dB";
        case ParameterUnit::Generic:
        default:
            return stringWithDecimals (v, 1);
    }
}

std::string Parameter::stringWithDecimals (float v, int decimals) const
{
    // When both ends of the range lie inside -1..1, every value gets two decimals and loses its
    // leading zero: 0.25 reads ".25" and -0.25 reads "-.25".
    const auto belowOne = std::abs (min) < 1.0f && std::abs (max) < 1.0f;
    auto text = fixed (static_cast<double> (v), belowOne ? 2 : decimals);

    if (belowOne)
    {
        const std::size_t digit = (! text.empty() && text[0] == '-') ? 1 : 0;
        if (digit < text.size() && text[digit] == '0')
            text.erase (digit, 1);
    }

    return text;
}

float Parameter::stringToIntValue (const char* text) const
{
    // Each whole number from min upward is formatted, and the first whose display text matches is
    // returned; no match gives 0.
    const std::string wanted (text);
    // The second condition stops where single precision can no longer count on.
    for (auto candidate = std::trunc (min); candidate <= max && candidate + 1.0f != candidate; candidate += 1.0f)
        if (stringFromValue (candidate) == wanted)
            return candidate;

    return 0.0f;
}
