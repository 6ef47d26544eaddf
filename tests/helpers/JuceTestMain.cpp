#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

/** Test main for every JUCE-based test: a private data root, then one message manager whose
    thread is the test thread. */
int main (int argc, char** argv)
{
    TestDataRoot::install();
    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    TestDataRoot::remove();
    return result;
}
