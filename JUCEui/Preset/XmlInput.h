#pragma once

#include "JUCEui/Input/InputLimits.h"

/** XML text from outside the program (preset files, pack descriptions, host state blobs), checked
    before JUCE's parser sees it.

    The check follows the text the way JUCE's XmlDocument (7.0.5) reads it and accepts only plain
    documents: a prolog of white space, comments, processing instructions and one document type
    without internal subset, then one root element of elements with quoted attributes, text,
    comments and CDATA sections, in which every '&' starts an entity reference. Refused are:
    - elements nested deeper than InputLimits::nestingDepth: the parser calls itself once per
      level and would overflow the stack;
    - a processing instruction after the start of the root element: the parser never returns from
      "<a><?x?>b</a>" (it skips the instruction, rolls back to read the text and skips it again);
    - a document type with an internal subset: its entities could add elements and nesting that the
      text does not show;
    - anything else the parser would not read as a document either.
    A refused text becomes empty text, which parses as no document at all. Any thread. */
class XmlInput
{
public:
    /** A file's checked text, or why it cannot be used. */
    struct FileText
    {
        juce::String text;

        /** Empty when the text is usable; otherwise what is wrong with the file, to follow its
            path ("is a pipe, not a regular file", "nests its elements deeper than 64 levels", ...). */
        juce::String error;

        [[nodiscard]] bool ok() const noexcept { return error.isEmpty(); }
    };

    /** Empty when the text is a document this check accepts; otherwise what is wrong with it. */
    static juce::String check (const juce::String& text);

    /** The text, or empty text when check() refuses it. */
    static juce::String checked (const juce::String& text);

    /** Reads a regular file of at most maximumBytes bytes and checks its text. */
    static FileText readFile (const juce::File& file, juce::int64 maximumBytes = InputLimits::presetFileBytes);

    /** The file's text as readFile() gives it; empty when the file cannot be used. */
    static juce::String fromFile (const juce::File& file);

    /** Whether the file is a usable preset or description: readFile() accepts it and it parses as
        a document. Folder scans use this to skip files they cannot read safely. */
    static bool isReadableDocument (const juce::File& file);
};
