#include "JUCEui/UI/Overlays/TypedValue.h"

#include "JUCEui/Preset/TextRules.h"

#include <cmath>

namespace
{
bool unitMatches (const juce::String& typed, const juce::String& unit)
{
    if (TextRules::sameName (typed, unit))
        return true;
    return unit == juce::String (juce::CharPointer_UTF8 ("\xc2\xb0")) && TextRules::sameName (typed, "deg");
}

/** The leading number of `text` ("-1.5e3", ".5"), and where it ends; nothing without digits. */
std::optional<double> leadingNumber (const juce::String& text, int& end)
{
    auto position = 0;
    const auto length = text.length();
    const auto digitsFrom = [&]
    {
        const auto start = position;
        while (position < length && juce::CharacterFunctions::isDigit (text[position]))
            ++position;
        return position - start;
    };
    if (position < length && (text[position] == '-' || text[position] == '+'))
        ++position;
    auto digits = digitsFrom();
    if (position < length && text[position] == '.')
    {
        ++position;
        digits += digitsFrom();
    }
    if (digits == 0)
        return std::nullopt;
    if (position < length && (text[position] == 'e' || text[position] == 'E'))
    {
        auto exponent = position + 1;
        if (exponent < length && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        if (exponent < length && juce::CharacterFunctions::isDigit (text[exponent]))
        {
            position = exponent;
            digitsFrom();
        }
    }
    end = position;
    return text.substring (0, position).getDoubleValue();
}
} // namespace

std::optional<float> TypedValue::parseNumber (const juce::String& text, const juce::String& unit)
{
    const auto trimmed = text.trim();
    auto end = 0;
    const auto number = leadingNumber (trimmed, end);
    if (! number.has_value())
        return std::nullopt;

    auto rest = trimmed.substring (end).trim();
    auto value = *number;
    // "k" is a multiplier unless the unit itself begins with it.
    if (TextRules::folded (rest).startsWithChar ('k') && ! unitMatches (rest, unit))
    {
        value *= 1000.0;
        rest = rest.substring (1).trim();
    }
    if (rest.isNotEmpty() && ! unitMatches (rest, unit))
        return std::nullopt;

    const auto result = static_cast<float> (value);
    if (! std::isfinite (result))
        return std::nullopt;
    return result;
}

std::optional<int> TypedValue::parseChoice (const juce::String& text, const juce::StringArray& items)
{
    const auto trimmed = text.trim();
    for (int i = 0; i < items.size(); ++i)
        if (TextRules::sameName (items[i].trim(), trimmed))
            return i;

    // Nine digits at most: every such number fits, and no choice list is longer.
    if (trimmed.isEmpty() || trimmed.length() > 9 || ! trimmed.containsOnly ("0123456789"))
        return std::nullopt;
    const auto number = trimmed.getIntValue();
    if (number < 1 || number > items.size())
        return std::nullopt;
    return number - 1;
}
