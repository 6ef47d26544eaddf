#pragma once

#include "tools/WavoloRender/RenderOptions.h"

/** The wavolo-render command line: `wavolo-render [options] INPUT.wav OUTPUT.wav` or
    `wavolo-render [options] --demo OUTPUT.wav`. */
class CommandLine
{
public:
    /** Reads the arguments (without the program name) into options. Throws RenderError with a
        one-line message for an unknown option, a missing, empty or malformed option value, an
        empty file argument, or a wrong number of file arguments. Files are not opened here. */
    static RenderOptions parse (const juce::StringArray& arguments);

    /** The usage text printed by --help. */
    static juce::String getUsage();

    /** The manual page printed by --help-man (troff, section 1), written from the same option
        table and texts as the usage text, so that the two never disagree. */
    static juce::String getManPage();

    /** Parses text as a finite number, with a decimal point or, in a text without one, a decimal
        comma ("-3,5"), the same in every locale; throws RenderError naming `what` otherwise. */
    static double parseNumber (const juce::String& text, const juce::String& what);
};
