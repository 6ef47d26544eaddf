#include "JUCEui/UI/Controls/HostParameterAttachment.h"
#include "helpers/HostObserver.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** A processor with an attachment to its "Mix" parameter (0..100, default 50). */
struct HostParameterAttachmentOnMix : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE (attached); }

    TestEffectProcessor processor;
    HostParameterAttachment mix;
    const bool attached = mix.attach (processor.getParameterChangeHub(), TestEffectKernel::Mix);
    HostObserver host{*processor.getValueTreeState().getParameter ("Mix")};
};
} // namespace

// Writing the value the parameter holds sends the host nothing, not even an empty gesture.
TEST_F (HostParameterAttachmentOnMix, AWriteOfTheHeldValueSendsNothing)
{
    mix.setValue (50.0f);
    mix.resetToDefault();
    mix.beginGesture();
    mix.setValue (50.0f);
    mix.endGesture();
    EXPECT_EQ (host.changes, 0);
    EXPECT_EQ (host.begins, 1) << "only the gesture asked for";
}

// Outside a gesture each write is a gesture and an undo step of its own; inside nested gestures
// (a double-click during a drag) the writes join the one open gesture and its one undo step.
TEST_F (HostParameterAttachmentOnMix, WritesAreAGestureEachOrJoinTheOpenOne)
{
    mix.setValue (10.0f);
    processor.getCurrentTreeState(); // the tree records the change
    mix.setValue (20.0f);
    processor.getCurrentTreeState();
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);

    mix.beginGesture();
    mix.setValue (30.0f);
    mix.beginGesture();
    mix.resetToDefault();
    mix.endGesture();
    EXPECT_EQ (host.ends, 2) << "the inner end leaves the gesture open";
    mix.setValue (40.0f);
    mix.endGesture();
    processor.getCurrentTreeState();
    EXPECT_EQ (host.begins, 3);
    EXPECT_EQ (host.ends, 3);
    EXPECT_EQ (host.changes, 5);
    EXPECT_FLOAT_EQ (processor.kernel.getParameter (TestEffectKernel::Mix), 40.0f) << "the kernel follows";

    processor.undo();
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 20.0f) << "the whole gesture is one undo step";
    processor.undo();
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 10.0f);
}

// The current value is the first change to take; after that the latest value the host set, once
// per attachment however often it changed in between.
TEST_F (HostParameterAttachmentOnMix, TakesTheCurrentValueFirstThenTheLatestChange)
{
    float value = 0.0f;
    ASSERT_TRUE (mix.takeChange (value));
    EXPECT_FLOAT_EQ (value, 50.0f);
    EXPECT_FALSE (mix.takeChange (value));

    processor.setHostValue ("Mix", 60.0f);
    processor.setHostValue ("Mix", 70.0f);
    HostParameterAttachment later;
    later.attach (processor.getParameterChangeHub(), TestEffectKernel::Mix);
    for (auto* each : {&mix, &later})
    {
        ASSERT_TRUE (each->takeChange (value));
        EXPECT_FLOAT_EQ (value, 70.0f);
        EXPECT_FALSE (each->takeChange (value));
    }

    HostParameterAttachment meter;
    EXPECT_FALSE (meter.attach (processor.getParameterChangeHub(), TestEffectKernel::Meter)) << "a display-only entry has no host parameter";
    EXPECT_FALSE (meter.takeChange (value));
    meter.setValue (1.0f); // a detached attachment writes nothing, and does not fail
}
