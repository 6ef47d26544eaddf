#pragma once

#include "JUCEui/Input/InputLimits.h"

/** JSON text from outside the program, checked before JUCE's parser sees it.

    JUCE's parser calls itself once per level of arrays and objects, so deep nesting overflows the
    stack; and it reads the first object or array of the text and ignores whatever follows it, so a
    file with two objects, or an object and stray text, would pass as the first object alone. Any
    thread. */
class JsonInput
{
public:
    /** Empty when the text holds one object or array, nested no deeper than maximumDepth, with
        nothing but white space after it; otherwise what is wrong with it. Text that is not JSON
        at all is left for the parser to report. */
    static juce::String check (const juce::String& text, int maximumDepth = InputLimits::nestingDepth);
};
