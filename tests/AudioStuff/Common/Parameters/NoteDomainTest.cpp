/*
 * Checks NoteDomain's conversions between frequency and note number in both directions on a small
 * table. Also checks the fixed results at and beyond the ends of the range.
 */
#include "AudioStuff/Common/Parameters/NoteDomain.h"

#include <gtest/gtest.h>

struct NoteCase
{
    float frequencyHz;
    float note;
};

class NoteDomainTable : public ::testing::TestWithParam<NoteCase>
{
};

TEST_P (NoteDomainTable, ConvertsBothWays)
{
    const auto c = GetParam();
    EXPECT_NEAR (NoteDomain::noteFromFrequency (c.frequencyHz), c.note, 1.0e-3f);
    EXPECT_NEAR (NoteDomain::frequencyFromNote (c.note), c.frequencyHz, c.frequencyHz * 1.0e-4f);
}

// Worked value: 20 Hz gives 69 + 12 * log2(20 / 440) = 69 - 53.513 = 15.487.
INSTANTIATE_TEST_SUITE_P (Notes, NoteDomainTable,
                          ::testing::Values (NoteCase{8.175799f, 0.0f}, NoteCase{440.0f, 69.0f},
                                             NoteCase{20.0f, 15.486821f}, NoteCase{18000.0f, 133.25218f}));

TEST (NoteDomain, HandlesTheLimits)
{
    // Zero and negative frequencies both give -1500, and frequencyFromNote maps -1500 back to
    // exactly 0 Hz.
    EXPECT_EQ (NoteDomain::noteFromFrequency (0.0f), -1500.0f);
    EXPECT_EQ (NoteDomain::noteFromFrequency (-10.0f), -1500.0f);
    EXPECT_EQ (NoteDomain::frequencyFromNote (-1500.0f), 0.0f);
    EXPECT_EQ (NoteDomain::frequencyFromNote (1500.0f), 3.282408e38f);
}
