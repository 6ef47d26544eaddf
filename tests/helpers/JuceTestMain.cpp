#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <clocale>

/** Test main for every JUCE-based test: the locale of the environment, as a GTK host takes it (so
    that the locale runs of the tests, scripts/locale-tests.sh, show that nothing depends on it), a
    private data root, then one message manager whose thread is the test thread. */
int main (int argc, char** argv)
{
    std::setlocale (LC_ALL, ""); // NOLINT(concurrency-mt-unsafe): no other thread runs yet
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
