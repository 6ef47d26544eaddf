/*
 * Checks VersionHelper's parsing and comparison of dotted version strings. Each parameterised case
 * compares the current build, 1.2.0, with a reply and states whether the reply counts as newer.
 */
#include "JUCEui/UI/Header/VersionHelper.h"

#include <gtest/gtest.h>

struct VersionCase
{
    const char* reply;
    bool newerThanCurrent;
};

class VersionComparison : public ::testing::TestWithParam<VersionCase>
{
};

// What the version check compares: this build is 1.2.0, the reply is what the site answered.
TEST_P (VersionComparison, OnlyAWellFormedNewerVersionIsNewer)
{
    // Components compare as numbers, so 1.10.0 beats 1.2.0, and surrounding whitespace is
    // accepted. Suffixes, a fourth component, a sign, an empty component, a value too large for an
    // int and leading markup all make a reply unreadable, and so not newer.
    EXPECT_EQ (VersionHelper::lessThanVersion ("1.2.0", GetParam().reply), GetParam().newerThanCurrent) << '"' << GetParam().reply << '"';
}

INSTANTIATE_TEST_SUITE_P (Replies, VersionComparison,
                          ::testing::Values (VersionCase{"1.2.1", true}, VersionCase{"1.10.0", true}, VersionCase{"2", true}, VersionCase{"1.3", true},
                                             VersionCase{" 1.2.1\r\n", true}, VersionCase{"1.2.0", false}, VersionCase{"1.2", false},
                                             VersionCase{"1.1.9", false}, VersionCase{"", false}, VersionCase{"garbage", false},
                                             VersionCase{"1.2.1-beta", false}, VersionCase{"1.2.1.4", false}, VersionCase{"-1.3.0", false},
                                             VersionCase{"1..3", false}, VersionCase{"99999999999.0.0", false}, VersionCase{"<html>1.3.0", false}));

TEST (VersionHelper, MissingComponentsCountAsZero)
{
    // Missing parts fill in as zero, so "1.2" equals 1.2.0 and is not newer. A trailing dot is an
    // error, not a zero.
    EXPECT_EQ (VersionHelper::parse ("1"), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ (VersionHelper::parse ("1.2"), (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ (VersionHelper::parse ("1.10.3"), (std::array<int, 3>{1, 10, 3}));
    EXPECT_FALSE (VersionHelper::parse ("1.").has_value());
    EXPECT_FALSE (VersionHelper::lessThanVersion ("garbage", "1.2.0")) << "an unreadable current version finds nothing newer";
}
