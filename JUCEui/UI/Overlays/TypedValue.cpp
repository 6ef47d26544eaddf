#include "JUCEui/UI/Overlays/TypedValue.h"

#include "JUCEui/Preset/TextRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace
{
/** Typed names compare by their folded letters with spaces and tabs left out: "Saw Up", "saw up"
    and "SAWUP" are one name, as are "2 bars" and "2bars". */
juce::String matchKey (const juce::String& text)
{
    return TextRules::folded (text).removeCharacters (" \t");
}

bool unitMatches (const juce::String& typed, const juce::String& unit)
{
    if (matchKey (typed) == matchKey (unit))
        return true;
    return unit == juce::String (juce::CharPointer_UTF8 ("\xc2\xb0")) && matchKey (typed) == "deg";
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

/** The length of the number at the start of `text` ("-1.5e3", ".5"); 0 without digits. */
std::size_t numberLength (const std::string& text)
{
    std::size_t position = 0;
    const auto digitsFrom = [&]
    {
        const auto start = position;
        while (position < text.size() && isDigit (text[position]))
            ++position;
        return position - start;
    };
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        ++position;
    auto digits = digitsFrom();
    if (position < text.size() && text[position] == '.')
    {
        ++position;
        digits += digitsFrom();
    }
    if (digits == 0)
        return 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E'))
    {
        auto exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        if (exponent < text.size() && isDigit (text[exponent]))
        {
            position = exponent;
            digitsFrom();
        }
    }
    return position;
}

/** The number `text` spells exactly, read as a float so that formatNumber's text gives its value
    back bit for bit; nothing when it does not fit a float. */
std::optional<float> readFloat (const std::string& text)
{
    // from_chars takes no leading plus.
    const auto* first = text.data() + (text.front() == '+' ? 1 : 0);
    float value = 0.0f;
    const auto [end, error] = std::from_chars (first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<float> TypedValue::parseNumber (const juce::String& text, const juce::String& unit)
{
    auto typed = text.trim().toStdString();
    // A comma is the decimal mark of a text without a point.
    if (typed.find ('.') == std::string::npos)
        if (const auto comma = typed.find (','); comma != std::string::npos && typed.find (',', comma + 1) == std::string::npos)
            typed[comma] = '.';

    const auto length = numberLength (typed);
    if (length == 0)
        return std::nullopt;
    auto value = readFloat (typed.substr (0, length));
    if (! value.has_value())
        return std::nullopt;

    auto rest = juce::String (juce::CharPointer_UTF8 (typed.c_str() + length)).trim();
    // "k" is a multiplier unless the unit itself begins with it.
    if (TextRules::folded (rest).startsWithChar ('k') && ! unitMatches (rest, unit))
    {
        value = static_cast<float> (static_cast<double> (*value) * 1000.0);
        rest = rest.substring (1).trim();
    }
    if (rest.isNotEmpty() && ! unitMatches (rest, unit))
        return std::nullopt;
    if (! std::isfinite (*value))
        return std::nullopt;
    return value;
}

juce::String TypedValue::formatNumber (float value)
{
    // Shortest text that reads back as the same float; -0 shows as 0.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value == 0.0f ? 0.0f : value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return juce::String (buffer.data(), static_cast<std::size_t> (end - buffer.data()));
}

std::optional<int> TypedValue::parseChoice (const juce::String& text, const juce::StringArray& names, const juce::StringArray& shortForms)
{
    const auto key = matchKey (text.trim());
    for (const auto* list : {&names, &shortForms})
        for (int i = 0; i < list->size(); ++i)
            if (matchKey ((*list)[i].trim()) == key && key.isNotEmpty())
                return i;

    // Nine digits at most: every such number fits, and no choice list is longer.
    const auto typed = text.trim().toStdString();
    if (typed.empty() || typed.size() > 9 || ! std::all_of (typed.begin(), typed.end(), isDigit))
        return std::nullopt;
    int number = 0;
    std::from_chars (typed.data(), typed.data() + typed.size(), number);
    const auto count = std::max (names.size(), shortForms.size());
    if (number < 1 || number > count)
        return std::nullopt;
    return number - 1;
}
