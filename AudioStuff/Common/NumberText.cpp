#include "AudioStuff/Common/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{
/** The Arabic decimal separator U+066B in UTF-8, which printf wrote in Persian and Pashto locales. */
constexpr std::string_view arabicDecimalSeparator = "\xd9\xab";

template <std::size_t size, typename... Format>
std::string toText (const auto& value, Format... format)
{
    std::array<char, size> buffer{};
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, format...);
    return result.ec == std::errc() ? std::string (buffer.data(), result.ptr) : std::string();
}

bool isAsciiSpace (char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/** What a number beyond a double's range stands for: infinity when its magnitude is too large,
    zero when too small. `number` is what from_chars took, without a sign. The decimal exponent
    of the mantissa's first significant digit plus the written exponent tells the two apart. */
double outOfRange (std::string_view number, bool negative)
{
    const auto exponentStart = number.find_first_of ("eE");
    const auto mantissa = number.substr (0, exponentStart);
    long long exponent = 0;

    if (exponentStart != std::string_view::npos)
    {
        auto digits = number.substr (exponentStart + 1);
        if (! digits.empty() && digits.front() == '+')
            digits.remove_prefix (1);
        // An exponent too long for a long long is huge either way; its sign alone decides.
        if (std::from_chars (digits.data(), digits.data() + digits.size(), exponent).ec != std::errc())
            exponent = ! digits.empty() && digits.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }

    const auto point = std::min (mantissa.find ('.'), mantissa.size());
    const auto firstSignificant = mantissa.find_first_of ("123456789");
    const auto digitExponent = firstSignificant < point ? static_cast<long long> (point - firstSignificant) - 1
                                                        : -static_cast<long long> (firstSignificant - point);
    const auto magnitude = digitExponent + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}
} // namespace

std::string NumberText::shortest (float value)
{
    // libstdc++'s shortest general form picks fixed or scientific notation as %g does.
    return toText<32> (value, std::chars_format::general);
}

std::string NumberText::fixed (double value, int decimals)
{
    // The largest double has 309 digits before the point.
    constexpr std::size_t digitsBeforePoint = 309;
    constexpr int mostDecimals = 17;
    // A sign, the point and one to spare.
    constexpr std::size_t otherCharacters = 3;
    return toText<digitsBeforePoint + otherCharacters + mostDecimals> (value, std::chars_format::fixed, std::clamp (decimals, 0, mostDecimals));
}

NumberText::Reading NumberText::read (std::string_view text)
{
    // from_chars takes a minus sign but no plus sign.
    const std::size_t signLength = text.starts_with ('+') && ! text.substr (1).starts_with ('-') ? 1 : 0;
    const auto written = text.substr (signLength);
    std::string number (written);

    // A number that has no point may have a decimal comma; only its first separator is one.
    std::size_t separatorExtraBytes = 0;
    std::size_t separator = std::string::npos;
    if (written.find ('.') == std::string_view::npos)
    {
        const auto comma = written.find (',');
        const auto arabic = written.find (arabicDecimalSeparator);
        separator = std::min (comma, arabic);
        if (separator != std::string_view::npos)
        {
            separatorExtraBytes = separator == arabic ? arabicDecimalSeparator.size() - 1 : 0;
            number = std::string (written.substr (0, separator)) + '.' + std::string (written.substr (separator + separatorExtraBytes + 1));
        }
    }

    Reading reading;
    const auto* begin = number.data();
    const auto result = std::from_chars (begin, begin + number.size(), reading.value, std::chars_format::general);

    if (result.ec == std::errc::invalid_argument)
        return {};

    const auto taken = static_cast<std::size_t> (result.ptr - begin);
    if (result.ec == std::errc::result_out_of_range)
    {
        const bool negative = number.starts_with ('-');
        reading.value = outOfRange (std::string_view{number}.substr (negative ? 1 : 0, taken - (negative ? 1 : 0)), negative);
    }

    reading.length = signLength + taken + (separator < taken ? separatorExtraBytes : 0);
    return reading;
}

std::string_view NumberText::trimmed (std::string_view text)
{
    while (! text.empty() && isAsciiSpace (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isAsciiSpace (text.back()))
        text.remove_suffix (1);
    return text;
}
