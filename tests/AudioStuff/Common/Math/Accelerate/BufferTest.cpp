/*
 * A default Buffer holds 4096 zeros; the two-argument constructor sets both capacity and fill
 * value.
 */
#include "AudioStuff/Common/Math/Accelerate/Buffer.h"

#include <gtest/gtest.h>

TEST (Buffer, HoldsItsCapacityFilledWithTheInitialValue)
{
    Buffer<float> zeros;
    EXPECT_EQ (zeros.getCapacity(), 4096u);
    EXPECT_EQ (zeros[0], 0.0f);
    EXPECT_EQ (zeros[4095], 0.0f);

    Buffer<float> ones (4096, 1.0f);
    EXPECT_EQ (ones.getData()[4095], 1.0f);

    Buffer<double> small (3, 2.5);
    EXPECT_EQ (small.getCapacity(), 3u);
    EXPECT_EQ (small[2], 2.5);
}
