/*
 * Handles the text rules that names follow: normal form C, upper and lower case, and the folded
 * form used to compare names, all driven by the TextRulesTables data. Pure ASCII text skips the
 * tables and is mapped byte by byte. Other text becomes a code-point string. It is decomposed
 * recursively, with Hangul syllables split by arithmetic, its runs of marks are put in canonical
 * order, and it is then recomposed. Case tables are applied between two such normalisations.
 * sameName and containsIgnoringCase compare folded forms only, so they agree with folded by
 * construction.
 */
#include "JUCEui/Preset/TextRules.h"

#include "JUCEui/Preset/TextRulesTables.h"

#include <algorithm>
#include <string>

namespace
{
using CodePoints = std::u32string;

// Hangul syllables decompose and compose by arithmetic (The Unicode Standard, section 3.12).
constexpr char32_t hangulFirst = 0xAC00;
constexpr char32_t leadingFirst = 0x1100;
constexpr char32_t vowelFirst = 0x1161;
constexpr char32_t trailingFirst = 0x11A7;
constexpr char32_t vowelCount = 21;
constexpr char32_t trailingCount = 28;
constexpr char32_t leadingCount = 19;
// 21 vowels times 28 trailing forms gives 588 syllables for each leading consonant, and 19 leading
// consonants times 588 gives 11172 syllables in the block.
constexpr char32_t syllablesPerLeading = vowelCount * trailingCount;
constexpr char32_t hangulCount = leadingCount * syllablesPerLeading;

// ASCII text is its own NFC and maps case letter by letter, which most names are: they skip the
// tables.
bool isAscii (const juce::String& text)
{
    // A UTF-8 multibyte sequence has every byte at 0x80 or above, so one non-ASCII character makes
    // this false; an empty text counts as ASCII.
    const auto* bytes = text.toRawUTF8();
    return std::all_of (bytes, bytes + text.getNumBytesAsUTF8(), [] (char c)
                        { return static_cast<unsigned char> (c) < 0x80; });
}

juce::String asciiMapped (const juce::String& text, char from, char to)
{
    // Only called on ASCII text, so no multibyte sequence can be altered. With from 'a' and to
    // 'A', 'q' becomes 'q' - 'a' + 'A', which is 'Q', and characters outside the 26-letter range
    // stay.
    std::string bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    for (auto& c : bytes)
        if (c >= from && c <= from + ('z' - 'a'))
            c = static_cast<char> (c - from + to);

    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

CodePoints codePointsOf (const juce::String& text)
{
    CodePoints result;
    // Reserves by the string's length in characters, since each character becomes one code point.
    result.reserve (static_cast<size_t> (text.length()));

    for (auto character = text.getCharPointer(); ! character.isEmpty();)
        result += static_cast<char32_t> (character.getAndAdvance());

    return result;
}

juce::String stringOf (const CodePoints& codePoints)
{
    juce::String result;
    // Four bytes per code point is the most UTF-8 needs, so appending never reallocates.
    result.preallocateBytes (codePoints.size() * 4);

    for (const auto c : codePoints)
        result += static_cast<juce::juce_wchar> (c);

    return result;
}

char32_t mapped (std::span<const TextRulesTables::CaseRun> table, char32_t c)
{
    // The run just before the first run that starts after `c` is the only one that can hold it.
    // For a run with first F, stride 2 and count 3, the points F, F+2 and F+4 map; F+1 fails the
    // stride test, and F+6 gives 6 / 2 = 3, which is not below the count, so both stay unchanged.
    const auto run = std::upper_bound (table.begin(), table.end(), c, [] (char32_t code, const auto& r)
                                       { return code < r.first; });

    if (run == table.begin())
        return c;

    const auto& r = *std::prev (run);
    const auto offset = c - r.first;

    if (offset % r.stride != 0 || offset / r.stride >= r.count)
        return c;

    // The delta may be negative, so the sum is taken in 64 bits before narrowing.
    return static_cast<char32_t> (static_cast<std::int64_t> (c) + r.delta);
}

std::uint8_t combiningClass (char32_t c)
{
    const auto& table = TextRulesTables::combiningClasses;
    // Same search as in mapped, over class ranges; a code point before the first range or past the
    // `last` of the preceding range has class 0.
    const auto range = std::upper_bound (table.begin(), table.end(), c, [] (char32_t code, const auto& r)
                                         { return code < r.first; });

    if (range == table.begin() || c > std::prev (range)->last)
        return 0;

    return std::prev (range)->value;
}

void appendDecomposed (CodePoints& out, char32_t c)
{
    if (c >= hangulFirst && c < hangulFirst + hangulCount)
    {
        // For index 600: the leading part is 600 / 588 = 1, the vowel is (600 % 588) / 28 = 0, and
        // the trailing part is 600 % 28 = 12, so the trailing consonant is appended; a trailing
        // part of 0 means the syllable has none.
        const auto index = c - hangulFirst;
        out += static_cast<char32_t> (leadingFirst + index / syllablesPerLeading);
        out += static_cast<char32_t> (vowelFirst + (index % syllablesPerLeading) / trailingCount);

        if (const auto trailing = index % trailingCount; trailing != 0)
            out += static_cast<char32_t> (trailingFirst + trailing);

        return;
    }

    const auto& table = TextRulesTables::decompositions;
    const auto found = std::lower_bound (table.begin(), table.end(), c, [] (const auto& d, char32_t code)
                                         { return d.code < code; });

    // A code point absent from the table has no canonical decomposition and is kept as it is.
    if (found == table.end() || found->code != c)
    {
        out += c;
        return;
    }

    // The table holds one step; the parts may decompose further.
    appendDecomposed (out, found->first);

    // A `second` of 0 marks a single-code-point decomposition, which has nothing more to append.
    if (found->second != 0)
        appendDecomposed (out, found->second);
}

/** Puts every run of combining marks in the canonical order: a stable sort by combining class. */
void orderMarks (CodePoints& text)
{
    // Code points of class 0 end each run and never move. The sort is stable because marks of
    // equal class must keep their relative order.
    for (size_t start = 0; start < text.size();)
    {
        if (combiningClass (text[start]) == 0)
        {
            ++start;
            continue;
        }

        auto end = start;

        while (end < text.size() && combiningClass (text[end]) != 0)
            ++end;

        std::stable_sort (text.begin() + static_cast<std::ptrdiff_t> (start), text.begin() + static_cast<std::ptrdiff_t> (end), [] (char32_t a, char32_t b)
                          { return combiningClass (a) < combiningClass (b); });
        start = end;
    }
}

CodePoints decomposed (const CodePoints& text)
{
    CodePoints result;
    result.reserve (text.size());

    for (const auto c : text)
        appendDecomposed (result, c);

    orderMarks (result);
    return result;
}

/** The primary composite of `first` and `second`, or 0 when they have none. */
char32_t composite (char32_t first, char32_t second)
{
    if (first >= leadingFirst && first < leadingFirst + leadingCount && second >= vowelFirst && second < vowelFirst + vowelCount)
        return hangulFirst + ((first - leadingFirst) * vowelCount + second - vowelFirst) * trailingCount;

    if (first >= hangulFirst && first < hangulFirst + hangulCount && (first - hangulFirst) % trailingCount == 0 && second > trailingFirst && second < trailingFirst + trailingCount)
        return first + second - trailingFirst;

    const auto& pairs = TextRulesTables::compositions;
    const auto& table = TextRulesTables::decompositions;
    const auto found = std::lower_bound (pairs.begin(), pairs.end(), std::pair (first, second), [] (std::uint16_t index, const auto& pair)
                                         {
                                             const auto& entry = TextRulesTables::decompositions[index];
                                             return std::pair (entry.first, entry.second) < pair; });

    if (found == pairs.end() || table[*found].first != first || table[*found].second != second)
        return 0;

    return table[*found].code;
}

/** Canonical composition of a decomposed, canonically ordered text (UAX #15's algorithm): each
    mark joins the last starter when nothing between them blocks it. */
CodePoints composed (CodePoints text)
{
    if (text.empty())
        return text;

    // A text may start with marks, which have no starter to join.
    auto hasStarter = combiningClass (text[0]) == 0;
    // `starter` is the output index of the last starter, and `written` counts the kept code
    // points. Since `written` never passes `i`, the text is compacted in place.
    size_t starter = 0;
    int lastClass = combiningClass (text[0]);
    size_t written = 1;

    for (size_t i = 1; i < text.size(); ++i)
    {
        const auto c = text[i];
        const int cClass = combiningClass (c);
        const auto joined = hasStarter ? composite (text[starter], c) : 0;

        // Class 0 on the last kept code point lets two adjacent starters combine, such as a Hangul
        // leading consonant and its vowel. A lower class means no mark in between blocks `c`.
        if (joined != 0 && (lastClass < cClass || lastClass == 0))
        {
            // The joined code point replaces the starter and `c` is dropped; `lastClass` stays
            // that of the last kept code point.
            text[starter] = joined;
            continue;
        }

        if (cClass == 0)
        {
            // A starter that did not combine becomes the one that later marks try to join.
            starter = written;
            hasStarter = true;
        }

        lastClass = cClass;
        text[written++] = c;
    }

    text.resize (written);
    return text;
}

CodePoints nfc (const CodePoints& text)
{
    return composed (decomposed (text));
}

CodePoints eachMapped (CodePoints text, std::span<const TextRulesTables::CaseRun> table)
{
    for (auto& c : text)
        c = mapped (table, c);

    return text;
}

CodePoints caseFolded (const CodePoints& text)
{
    // Code points with a multi-part folding take every non-zero part; all others fold through the
    // simple table, which leaves those it lacks unchanged.
    const auto& full = TextRulesTables::fullFolding;
    CodePoints result;
    result.reserve (text.size());

    for (const auto c : text)
    {
        const auto found = std::lower_bound (full.begin(), full.end(), c, [] (const auto& f, char32_t code)
                                             { return f.code < code; });

        if (found == full.end() || found->code != c)
        {
            result += mapped (TextRulesTables::simpleFolding, c);
            continue;
        }

        for (const auto part : found->folded)
            if (part != 0)
                result += part;
    }

    return result;
}

// Normalising first makes a composed and a decomposed spelling meet the case table as the same
// code points.
CodePoints upperCaseOf (const juce::String& text)
{
    // Capitals of a composed text may be composable again (a capital with its mark).
    return nfc (eachMapped (nfc (codePointsOf (text)), TextRulesTables::upperCase));
}
} // namespace

juce::String TextRules::normalised (const juce::String& text)
{
    // ASCII text is already in normal form C, so it is returned unchanged.
    if (isAscii (text))
        return text;

    return stringOf (nfc (codePointsOf (text)));
}

juce::String TextRules::toUpperCase (const juce::String& text)
{
    // The ASCII path changes only the letters a to z, which is all the simple upper-case mapping
    // does for ASCII.
    if (isAscii (text))
        return asciiMapped (text, 'a', 'A');

    return stringOf (upperCaseOf (text));
}

juce::String TextRules::toLowerCase (const juce::String& text)
{
    if (isAscii (text))
        return asciiMapped (text, 'A', 'a');

    // Same shape as upper-casing, with the lower-case table.
    return stringOf (nfc (eachMapped (nfc (codePointsOf (text)), TextRulesTables::lowerCase)));
}

juce::String TextRules::folded (const juce::String& text)
{
    // Folding works on the decomposed text, so that a mark that folds (U+0345) is found wherever
    // composition put it.
    if (isAscii (text))
        return asciiMapped (text, 'A', 'a');

    // Example: "Straße" becomes "STRAßE", since ß has no single capital, and full folding then
    // gives "strasse". For ASCII text, lower-casing gives the same result as folding.
    return stringOf (nfc (caseFolded (decomposed (upperCaseOf (text)))));
}

bool TextRules::sameName (const juce::String& a, const juce::String& b)
{
    return folded (a) == folded (b);
}

bool TextRules::containsIgnoringCase (const juce::String& text, const juce::String& search)
{
    // Both sides are folded, so a search matches whatever the case or composition of either text.
    return folded (text).contains (folded (search));
}
