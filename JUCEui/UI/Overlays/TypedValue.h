#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads what people type into a value field, and writes the values it shows there. Numbers are
    read and written without the C or C++ locale (a plug-in runs under its host's), always with a
    point; names are compared by ASCII case only (every name the editor offers is ASCII). */
namespace TypedValue
{
/** A number with an optional "k" (thousands) and an optional unit, in any case and with or without
    spaces: "250", "-3 dB", "1k", "1.2 kHz", "250hz", "50 %". A text without a point may use one
    comma as its decimal mark instead ("1,5 kHz", "-3,5 dB"), as people in decimal-comma countries
    type. The unit, when typed, must be `unit` (the field's unit, compared ignoring case; "deg"
    stands for a degree sign). Nothing for text that does not read as such a value, or for a value
    that is not finite. */
std::optional<float> parseNumber (const juce::String& text, const juce::String& unit);

/** `value` with a point and as few digits as give it back exactly through parseNumber: "250",
    "-3.5", "1176.46", "0.025". */
juce::String formatNumber (float value);

/** The index of a choice typed as its name in `names` or in `shortForms` (both index by index;
    either may be shorter or empty), ignoring ASCII case, spaces and surrounding blanks, or as its
    number as people count, from 1 for the first item. Names win over numbers ("1" picks an item
    named "1"). Nothing for anything else. */
std::optional<int> parseChoice (const juce::String& text, const juce::StringArray& names, const juce::StringArray& shortForms = {});
} // namespace TypedValue
