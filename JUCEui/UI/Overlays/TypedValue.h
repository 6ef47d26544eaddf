#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads what people type into a value field. */
namespace TypedValue
{
/** A number with an optional "k" (thousands) and an optional unit, in any case and with or without
    spaces: "250", "-3 dB", "1k", "1.2 kHz", "250hz", "50 %". The unit, when typed, must be `unit`
    (the field's unit, compared ignoring case; "deg" stands for a degree sign). Nothing for text
    that does not read as such a value, or for a value that is not finite. */
std::optional<float> parseNumber (const juce::String& text, const juce::String& unit);

/** The index in `items` of a choice typed as one of them (ignoring case and surrounding spaces)
    or as its number as people count, from 1 for the first item. Item names win over numbers ("1"
    picks an item named "1"). Nothing for anything else. */
std::optional<int> parseChoice (const juce::String& text, const juce::StringArray& items);
} // namespace TypedValue
