#include "JUCEui/Preset/TextRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
/** A text and what each rule makes of it. Wide literals, so that every code point is written out:
    composed and decomposed forms look alike on screen. */
struct TextRulesCase
{
    const wchar_t* text;
    const wchar_t* upper;
    const wchar_t* folded;
    const wchar_t* normalised;
};

const TextRulesCase cases[] = {
    {L"radio", L"RADIO", L"radio", L"radio"},
    {L"Gr\u00fc\u00dfe", L"GR\u00dc\u00dfE", L"gr\u00fcsse", L"Gr\u00fc\u00dfe"}, // ß has no single capital; it folds to "ss"
    {L"GR\u00dcSSE", L"GR\u00dcSSE", L"gr\u00fcsse", L"GR\u00dcSSE"},
    {L"\u0131l\u0131k", L"ILIK", L"ilik", L"\u0131l\u0131k"},                  // dotless ı is I in capitals
    {L"\u0130stanbul", L"\u0130STANBUL", L"i\u0307stanbul", L"\u0130stanbul"}, // İ stays apart from I
    {L"\u01c5", L"\u01c4", L"\u01c6", L"\u01c5"},                              // ǅ: title case
    {L"Cafe\u0301", L"CAF\u00c9", L"caf\u00e9", L"Caf\u00e9"},                 // decomposed é
    {L"\u2126", L"\u03a9", L"\u03c9", L"\u03a9"},                              // the ohm sign is omega
    {L"a\u0302\u0323", L"\u1eac", L"\u1ead", L"\u1ead"},                       // marks in canonical order first
    {L"\u1100\u1161\u11a8", L"\uac01", L"\uac01", L"\uac01"},                  // Hangul composes by arithmetic
    {L"\u0958", L"\u0915\u093c", L"\u0915\u093c", L"\u0915\u093c"},            // excluded from composition
    {L"\u0301a", L"\u0301A", L"\u0301a", L"\u0301a"},                          // a mark with no starter
    {L"\u043c\u0438\u0440", L"\u041c\u0418\u0420", L"\u043c\u0438\u0440", L"\u043c\u0438\u0440"},
    {L"\u2713 \u65e5\u672c 42 \U0001f600", L"\u2713 \u65e5\u672c 42 \U0001f600", L"\u2713 \u65e5\u672c 42 \U0001f600", L"\u2713 \u65e5\u672c 42 \U0001f600"},
    {L"", L"", L"", L""},
};
} // namespace

// Every rule gives the same result whatever locale the process runs in: a host may set one whose
// letter case differs (Turkish) or leave the "C" locale, where the C library knows ASCII only.
TEST (TextRules, CapitalisesFoldsAndNormalisesTheSameInEveryLocale)
{
    // The test switches the process's locale on purpose; nothing else runs meanwhile.
    const std::string previous = std::setlocale (LC_ALL, nullptr); // NOLINT(concurrency-mt-unsafe)

    for (const auto* locale : {"C", "C.UTF-8", "tr_TR.UTF-8", "de_DE.UTF-8"})
    {
        if (std::setlocale (LC_ALL, locale) == nullptr) // NOLINT(concurrency-mt-unsafe)
            continue;

        for (const auto& c : cases)
        {
            const juce::String text (c.text);
            EXPECT_EQ (TextRules::toUpperCase (text), juce::String (c.upper)) << locale << ": " << text;
            EXPECT_EQ (TextRules::folded (text), juce::String (c.folded)) << locale << ": " << text;
            EXPECT_EQ (TextRules::normalised (text), juce::String (c.normalised)) << locale << ": " << text;
        }

        EXPECT_EQ (TextRules::toLowerCase ("RADIO IN"), "radio in") << locale;
    }

    std::setlocale (LC_ALL, previous.c_str()); // NOLINT(concurrency-mt-unsafe)
}

TEST (TextRules, SearchFindsEveryFormOfTheSameLetters)
{
    const juce::String decomposedCafe (L"CAFE\u0301 NOIR");
    EXPECT_TRUE (TextRules::containsIgnoringCase (decomposedCafe, L"caf\u00e9"));
    EXPECT_TRUE (TextRules::containsIgnoringCase (L"CAF\u00c9 NOIR", L"Cafe\u0301"));
    EXPECT_TRUE (TextRules::containsIgnoringCase ("SIDECHAIN EIGHTHS", "eighths"));
    EXPECT_TRUE (TextRules::containsIgnoringCase ("RADIO", ""));
    EXPECT_FALSE (TextRules::containsIgnoringCase (decomposedCafe, "cafe")) << "an accent is part of the letter";
    EXPECT_FALSE (TextRules::sameName (L"\u0130stanbul", "Istanbul"));
    EXPECT_TRUE (TextRules::sameName (L"\u01c6", L"\u01c4"));
}
