/*
 * parse trims white space, then reads up to three dot-separated runs of digits with from_chars;
 * parts that are missing stay 0. lessThanVersion parses both texts and compares the arrays element
 * by element. For example, "1.10" becomes {1,10,0}, which is greater than {1,2,0}.
 */
#include "JUCEui/UI/Header/VersionHelper.h"

#include <charconv>

namespace
{
// Nine digits always fit in an int.
constexpr std::size_t maxDigits = 9;

// ASCII only: the C library's character classes follow the process locale.
bool isSpace (char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<std::array<int, VersionHelper::partCount>> VersionHelper::parse (const std::string& text)
{
    auto begin = text.find_first_not_of (" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    auto end = text.size();
    while (end > begin && isSpace (text[end - 1]))
        --end;

    std::array<int, partCount> numbers{0, 0, 0};
    std::size_t position = begin;
    for (std::size_t component = 0; component < numbers.size(); ++component)
    {
        const auto first = position;
        while (position < end && isDigit (text[position]))
            ++position;
        const auto digits = position - first;
        // The nine-digit cap keeps from_chars within int range: "1234567890" has ten digits and is
        // refused.
        if (digits == 0 || digits > maxDigits)
            return std::nullopt;
        std::from_chars (text.data() + first, text.data() + position, numbers[component]);
        // Ending after any part returns at once with the rest left 0, so "2" gives {2,0,0}.
        if (position == end)
            return numbers;
        // Any other character after a number refuses the text, e.g. the 'b' in "1.2b" or a '-'.
        if (text[position] != '.')
            return std::nullopt;
        ++position;
    }
    return std::nullopt; // a fourth component, or a trailing dot after the third
}

bool VersionHelper::lessThanVersion (const std::string& a, const std::string& b)
{
    const auto older = parse (a);
    const auto newer = parse (b);
    // std::array's operator< compares major first, then minor, then patch.
    return older.has_value() && newer.has_value() && *older < *newer;
}
