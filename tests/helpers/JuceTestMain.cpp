#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// After JUCE: Xlib defines macros that JUCE's names would collide with.
#include <X11/Xlib.h>

/** Test main for every JUCE-based test: a private data root, then one message manager whose
    thread is the test thread. */
int main (int argc, char** argv)
{
    TestDataRoot::install();
    // Under Xvfb no window manager defines the atoms JUCE asks windows about; a JUCE application
    // ignores the errors that follow, and so do the tests that open windows.
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });
    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    TestDataRoot::remove();
    return result;
}
