/*
 * Tests ParameterBufferList, which hands out one sample buffer per parameter for a block. Plain
 * entries return the pointer last written. An entry marked as modulated per voice gets its own
 * copy of the written values for each voice, refreshed on the next write. The fixture sets up four
 * voices with entry 3 modulated per voice and writes the ramp 0 to 7 into it.
 */
#include "AudioStuff/Common/Parameters/ParameterBufferList.h"

#include <gtest/gtest.h>

#include <stdexcept>

class ParameterBufferListVoices : public ::testing::Test
{
protected:
    ParameterBufferListVoices()
    {
        // Four voices, and only entry 3 is per voice, so its writes are copied per voice rather
        // than handed out as the caller's pointer.
        list.setModulatedParameters ({{3, true}}, 4);
        for (int i = 0; i < 8; ++i)
            shared[i] = static_cast<float> (i);
        list.writeAt (3, shared, true, 8);
    }

    ParameterBufferList list;
    float shared[8] = {};
};

TEST_F (ParameterBufferListVoices, EachVoiceModulatesItsOwnCopy)
{
    EXPECT_TRUE (list.isParameterModulatedPerVoice (3));
    auto* voice2 = list.getBuffer (2, 3);
    auto* voice0 = list.getBuffer (0, 3);
    ASSERT_NE (voice2, shared);
    ASSERT_NE (voice2, voice0);
    EXPECT_EQ (voice2[5], 5.0f);

    voice2[5] += 10.0f;
    EXPECT_EQ (list.getBuffer (2, 3)[5], 15.0f); // later reads in the block see the addition
    EXPECT_EQ (voice0[5], 5.0f);
    EXPECT_EQ (shared[5], 5.0f);
    EXPECT_EQ (list.getBuffer (9, 3), voice0); // a voice without a copy reads voice 0's

    list.setLastPlayedVoice (2);
    // With voice 2 as the last played voice, the true flag reads that voice's modified copy (15),
    // while false reads the written value (5).
    EXPECT_EQ (list.getModulatedValue ({3, true}, 5), 15.0f);
    EXPECT_EQ (list.getModulatedValue ({3, false}, 5), 5.0f);

    list.writeAt (3, shared, false, 8); // next block: every copy is refreshed
    EXPECT_EQ (list.getBuffer (2, 3)[5], 5.0f);
}

TEST_F (ParameterBufferListVoices, PlainEntriesHandOutTheSharedValues)
{
    EXPECT_FALSE (list.isParameterModulatedPerVoice (1));
    EXPECT_EQ (list[1], nullptr); // never written, e.g. an immediate parameter
    float values[4] = {};
    list.writeAt (1, values, true, 4);
    EXPECT_EQ (list[1], values);
    EXPECT_EQ (list.getFrames(), 4u);
    EXPECT_THROW (list.writeAt (20, values, false, 4), std::out_of_range);
}
