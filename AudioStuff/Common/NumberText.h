#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

/** Numbers as text, the same in every process locale.

    A plug-in runs under its host's locale (GTK hosts set it from the user's environment), where
    printf, strtod and iostreams write and read a decimal comma. Everything here goes through
    std::to_chars and std::from_chars, which never consult a locale: numbers are always written
    with a point. Any thread; nothing allocates but the returned strings. */
namespace NumberText
{
/** The shortest text that reads back as exactly `value`, in the style of printf's %g: fixed
    notation for decimal exponents from -5 to 5, otherwise d.ddde+XX ("-24", "1176.4565",
    "1e+06", "inf", "nan"). Whenever %g's six significant digits read back exactly, this is the
    text %g wrote in the "C" locale. */
std::string shortest (float value);

/** `value` in fixed notation with `decimals` digits after the point (0 to 17), correctly rounded
    as printf's %.*f rounds in the "C" locale. */
std::string fixed (double value, int decimals);

/** A whole number in decimal digits. */
template <std::integral Integer>
std::string integer (Integer value)
{
    constexpr std::size_t largestLength = 24; // 20 digits and a sign hold any 64-bit number
    std::array<char, largestLength> digits{};
    return {digits.data(), std::to_chars (digits.data(), digits.data() + digits.size(), value).ptr};
}

/** A number read from the start of a text, and how many bytes of the text it took (0 when the
    text does not start with a number; the value is then 0). */
struct Reading
{
    double value = 0.0;
    std::size_t length = 0;
};

/** Reads the number at the start of `text`: an optional sign, digits with a decimal point and an
    exponent, "inf" or "nan", as printf wrote them in any locale. A text without a point may have
    a decimal comma instead (',' or the Arabic decimal separator U+066B), which printf wrote in
    locales that use one: "-3,5" reads -3.5. Beyond the range of a double it reads as infinity,
    and below its smallest magnitude as zero, with the number's sign. Leading white space is not
    skipped. */
Reading read (std::string_view text);

/** `text` without the ASCII white space at either end. */
std::string_view trimmed (std::string_view text);
} // namespace NumberText
