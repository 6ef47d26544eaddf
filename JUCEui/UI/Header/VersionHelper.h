#pragma once

#include <array>
#include <optional>
#include <string>

/** Version numbers as "major.minor.patch" text. */
namespace VersionHelper
{
/** A version's numbers: major, minor and patch. */
inline constexpr int partCount = 3;

/** The three numbers of a version written as one to three non-negative whole numbers separated by
    dots, with optional white space around it ("1.2.0", "1.10", " 2\n"); missing numbers count as 0.
    Nothing for anything else: empty text, letters, signs, a fourth number, a number of more than
    nine digits. */
std::optional<std::array<int, partCount>> parse (const std::string& text);

/** True exactly when both are well-formed versions and `a` is older than `b`, comparing major, then
    minor, then patch as numbers (1.10.0 is newer than 1.2.0). */
bool lessThanVersion (const std::string& a, const std::string& b);
} // namespace VersionHelper
