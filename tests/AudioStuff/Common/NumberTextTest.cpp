#include "AudioStuff/Common/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// These run under the locale of the environment (the test main takes it); scripts/locale-tests.sh
// runs them under de_DE and tr_TR too, where printf and strtod use a decimal comma.

namespace
{
/** What printf's "%g" writes in the "C" locale: std::to_chars is specified as that printf. */
std::string percentG (float value)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars (text.data(), text.data() + text.size(), value, std::chars_format::general, 6).ptr;
    return {text.data(), end};
}

float readFloat (const std::string& text)
{
    return static_cast<float> (NumberText::read (text).value);
}
} // namespace

TEST (NumberText, ShortestWritesWithAPointInTheStyleOfPercentG)
{
    const std::pair<float, const char*> cases[] = {
        {-24.0f, "-24"},
        {0.0f, "0"},
        {-3.5f, "-3.5"},
        {1176.4565f, "1176.4565"},   // %g: 1176.46, another float
        {0.999999881f, "0.9999999"}, // %g: 1
        {100.0f, "100"},
        {0.0001f, "0.0001"},
        {1.0e-5f, "1e-05"},
        {123456.0f, "123456"},
        {1.0e6f, "1e+06"},
        {1234567.0f, "1.234567e+06"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (NumberText::shortest (value), text) << text;
}

// Every float reads back exactly, and is written as %g wrote it in the "C" locale whenever that
// read back exactly (only subnormal floats may need fewer digits than %g's six).
TEST (NumberText, ShortestReadsBackExactlyAndKeepsEveryExactPercentGText)
{
    std::mt19937 random (7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same floats in every run
    for (int i = 0; i < 200000; ++i)
    {
        const auto bits = static_cast<std::uint32_t> (random());
        float value = 0.0f;
        std::memcpy (&value, &bits, sizeof (value));
        if (! std::isfinite (value))
            continue;
        if (i % 2 == 0)
            value = std::round (value * 1000.0f) / 1000.0f; // values as people set them

        const auto text = NumberText::shortest (value);
        ASSERT_EQ (readFloat (text), value) << text;
        if (const auto old = percentG (value); readFloat (old) == value && std::abs (value) >= std::numeric_limits<float>::min())
        {
            ASSERT_EQ (text, old);
        }
    }
}

TEST (NumberText, ReadsANumberWithAPointOrADecimalCommaAndSaysHowMuchItTook)
{
    struct Case
    {
        const char* text;
        double value;
        std::size_t length;
    };
    const Case cases[] = {
        {"1176.46", 1176.46, 7},
        {"1176,46", 1176.46, 7},
        {"1176\xd9\xab"
         "46",
         1176.46, 8}, // U+066B, two bytes
        {"-3,5", -3.5, 4},
        {"1,5e-05", 1.5e-05, 7},
        {"+2", 2.0, 2},
        {"1.5,3", 1.5, 3}, // a text with a point has no decimal comma
        {"1,5,3", 1.5, 3},
        {"12abc", 12.0, 2},
        {"1e400", std::numeric_limits<double>::infinity(), 5},
        {"-1e400", -std::numeric_limits<double>::infinity(), 6},
        {"1e-400", 0.0, 6},
        {"inf", std::numeric_limits<double>::infinity(), 3},
        {"abc", 0.0, 0},
        {"+-5", 0.0, 0},
        {" 1", 0.0, 0},
        {"", 0.0, 0},
    };
    for (const auto& c : cases)
    {
        const auto reading = NumberText::read (c.text);
        EXPECT_EQ (reading.value, c.value) << c.text;
        EXPECT_EQ (reading.length, c.length) << c.text;
    }
    EXPECT_TRUE (std::isnan (NumberText::read ("nan").value));
    EXPECT_EQ (NumberText::trimmed (" \t-3,5\r\n"), "-3,5");
}

TEST (NumberText, FixedRoundsAsPrintfAndIntegersHaveNoSeparators)
{
    EXPECT_EQ (NumberText::fixed (1176.4565, 2), "1176.46");
    EXPECT_EQ (NumberText::fixed (0.125, 2), "0.12"); // exactly halfway: to even, as printf
    EXPECT_EQ (NumberText::fixed (2.5, 0), "2");
    EXPECT_EQ (NumberText::fixed (-0.001, 2), "-0.00");
    EXPECT_EQ (NumberText::fixed (1.0e20, 1), "100000000000000000000.0");
    EXPECT_EQ (NumberText::integer (-1234567), "-1234567");
}
