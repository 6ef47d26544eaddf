#include <gtest/gtest.h>

#include <clocale>

/** Test main for the tests without JUCE: the process takes its locale from the environment, as a
    GTK host does, so that the locale runs of the tests (scripts/locale-tests.sh) show that
    nothing depends on it. */
int main (int argc, char** argv)
{
    std::setlocale (LC_ALL, ""); // NOLINT(concurrency-mt-unsafe): no other thread runs yet
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
