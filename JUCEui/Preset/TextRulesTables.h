#pragma once

#include <array>
#include <cstdint>
#include <span>

/** Unicode data for TextRules, which tools/TextRulesTables/make_text_rules_tables.py generates from
    the Unicode Character Database into TextRulesTables.cpp. Every table is sorted by its first code
    point. */
namespace TextRulesTables
{
/** `count` code points from `first`, `stride` apart, each mapping to itself plus `delta`. */
struct CaseRun
{
    char32_t first;
    std::uint16_t count;
    std::uint8_t stride;
    std::int32_t delta;
};

/** A code point whose case folding is several code points (zeros pad the end). */
struct FullFolding
{
    char32_t code;
    std::array<char32_t, 3> folded;
};

/** Code points `first` to `last` with canonical combining class `value` (all others have 0). */
struct CombiningClassRange
{
    char32_t first;
    char32_t last;
    std::uint8_t value;
};

/** One step of a canonical decomposition: `code` is `first` followed by `second`, or `first`
    alone when `second` is 0. Hangul syllables are decomposed by arithmetic instead. */
struct Decomposition
{
    char32_t code;
    char32_t first;
    char32_t second;
};

extern const std::span<const CaseRun> upperCase;
extern const std::span<const CaseRun> lowerCase;
extern const std::span<const CaseRun> simpleFolding;
extern const std::span<const FullFolding> fullFolding;
extern const std::span<const CombiningClassRange> combiningClasses;
extern const std::span<const Decomposition> decompositions;
/** Indices into `decompositions` of the primary composites (two code points, not excluded from
    composition), sorted by their first and then their second code point. */
extern const std::span<const std::uint16_t> compositions;
} // namespace TextRulesTables
