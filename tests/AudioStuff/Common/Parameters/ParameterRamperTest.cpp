/*
 * Tests ParameterRamper, which produces a block of per-frame values moving linearly from the
 * current value to a target over a given frame count, then holding it. Ramps continue across
 * checkouts and restart from the value reached when retargeted. Integer ramps round the target but
 * keep the unrounded goal. requestRamp only stores a goal, which dezipperCheck later turns into a
 * ramp, and reset leaves a pending request for the next check.
 */
#include "AudioStuff/Common/Parameters/ParameterRamper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies the checked-out values into a vector, so whole blocks can be compared after later calls
// on the ramper.
std::vector<float> take (ParameterRamper& ramper, unsigned long frames, bool* changed = nullptr)
{
    bool flag = false;
    const auto* values = ramper.checkout (frames, &flag);
    if (changed != nullptr)
        *changed = flag;
    return {values, values + frames};
}
} // namespace

TEST (ParameterRamper, RampsAcrossBlocksAndHoldsItsEnd)
{
    ParameterRamper ramper;
    ramper.startRamp (1.0f, 960, false);

    const auto first = take (ramper, 512);
    EXPECT_FLOAT_EQ (first[0], 0.0f);
    // The ramp from 0 to 1 rises by 1/960 per frame. Frame 511 of the first block reads 511/960,
    // and frame 448 of the second is overall frame 960, where the target is reached.
    EXPECT_NEAR (first[511], 511.0f / 960.0f, 1.0e-6f);

    const auto second = take (ramper, 512);
    EXPECT_NEAR (second[0], 512.0f / 960.0f, 1.0e-6f);
    EXPECT_NEAR (second[447], 959.0f / 960.0f, 1.0e-6f);
    EXPECT_NEAR (second[448], 1.0f, 1.0e-6f);
    for (std::size_t i = 449; i < 512; ++i)
        ASSERT_EQ (second[i], 1.0f) << "frame " << i;
    EXPECT_EQ (ramper.getRemainingFrames(), 0u);
    EXPECT_FALSE (ramper.heldLastCheckout()) << "the block in which the ramp ends still moves";

    take (ramper, 512);
    EXPECT_TRUE (ramper.heldLastCheckout());
}

TEST (ParameterRamper, RetargetingContinuesFromTheValueReached)
{
    ParameterRamper ramper;
    ramper.startRamp (1.0f, 100, false);
    take (ramper, 50); // now at 0.5

    ramper.startRamp (0.0f, 10, false);
    const auto values = take (ramper, 12);
    // From 0.5 to 0 over 10 frames the ramp falls by 0.05 per frame, so frame 5 reads 0.25 and
    // frame 10 the target.
    EXPECT_FLOAT_EQ (values[0], 0.5f);
    EXPECT_FLOAT_EQ (values[5], 0.25f);
    EXPECT_FLOAT_EQ (values[10], 0.0f);
    EXPECT_FLOAT_EQ (values[11], 0.0f);
}

TEST (ParameterRamper, ReportsChangesOfASettledValueOnlyWhenTheBlockLengthChanges)
{
    ParameterRamper ramper;
    ramper.startRamp (0.75f, 0, false);

    bool changed = false;
    EXPECT_EQ (take (ramper, 64, &changed)[63], 0.75f);
    EXPECT_TRUE (changed);
    take (ramper, 64, &changed);
    EXPECT_FALSE (changed);
    EXPECT_EQ (take (ramper, 32, &changed)[31], 0.75f);
    EXPECT_TRUE (changed);
}

TEST (ParameterRamper, IntegerRampsEndOnTheRoundedValueButKeepTheGoal)
{
    ParameterRamper ramper;
    // 2.5 rounds to 3 and −2.5 to −3, away from zero. A ramp keeps the unrounded goal, while a
    // zero-frame jump stores the rounded one.
    EXPECT_EQ (ramper.startRamp (2.5f, 4, true), 3.0f);
    EXPECT_EQ (ramper.getGoal(), 2.5f);
    EXPECT_EQ (ramper.getTarget(), 3.0f);
    EXPECT_FLOAT_EQ (take (ramper, 5)[4], 3.0f);

    EXPECT_EQ (ramper.startRamp (-2.5f, 0, true), -3.0f);
    EXPECT_EQ (ramper.getGoal(), -3.0f); // a jump stores the rounded goal
}

TEST (ParameterRamper, InitSnapsToTheGoal)
{
    ParameterRamper ramper;
    ramper.startRamp (4.0f, 1000, false);
    ramper.init();
    EXPECT_EQ (ramper.getRemainingFrames(), 0u);
    EXPECT_EQ (take (ramper, 3)[0], 4.0f);
}

TEST (ParameterRamper, HandsRequestsOverThroughTheDezipperCheck)
{
    ParameterRamper ramper;
    ramper.requestRamp (8.0f);
    EXPECT_EQ (ramper.getGoal(), 8.0f);
    EXPECT_EQ (take (ramper, 4)[3], 0.0f); // not picked up before the check

    ramper.dezipperCheck (4, false);
    const auto values = take (ramper, 5);
    EXPECT_FLOAT_EQ (values[0], 0.0f);
    // The 4-frame ramp from 0 to 8 moves 2 per frame, so frame 2 reads 4 and frame 4 reaches the
    // goal.
    EXPECT_FLOAT_EQ (values[2], 4.0f);
    EXPECT_FLOAT_EQ (values[4], 8.0f);

    ramper.dezipperCheck (4, false); // nothing new: no second ramp
    EXPECT_EQ (ramper.getRemainingFrames(), 0u);

    ramper.requestRamp (2.4f);
    ramper.dezipperCheck (0, true); // a jump, rounded for integer parameters
    EXPECT_EQ (take (ramper, 1)[0], 2.0f);
    EXPECT_EQ (ramper.getGoal(), 2.4f);
}

TEST (ParameterRamper, ResetKeepsARequestThatIsStillPending)
{
    ParameterRamper ramper;
    ramper.requestRamp (1.0f);
    ramper.dezipperCheck (0, false);
    ramper.requestRamp (5.0f);
    ramper.reset();
    ramper.dezipperCheck (0, false);
    EXPECT_EQ (take (ramper, 1)[0], 5.0f);

    ramper.reset();
    ramper.dezipperCheck (10, false); // settled: reset starts nothing
    EXPECT_EQ (ramper.getRemainingFrames(), 0u);
}
