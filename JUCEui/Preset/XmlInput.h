#pragma once

#include <juce_core/juce_core.h>

/** XML text from outside the program (preset files, pack descriptions, host state blobs), checked
    before JUCE's parser sees it.

    JUCE's XmlDocument (7.0.5) never returns from a document in which a processing instruction
    ("<?...?>") inside an element is followed by text, such as "<a><?x?>b</a>": it skips the
    instruction, rolls back to it to read the text and skips it again. No document this program
    reads holds a processing instruction after the start of its root element, so such text is
    refused: the caller gets empty text, which parses as no document at all. Any thread. */
class XmlInput
{
public:
    /** The text, or empty text when it holds a processing instruction after the start of its
        root element. */
    static juce::String checked (const juce::String& text);

    /** The file's text, checked as above; empty when the file cannot be read. */
    static juce::String fromFile (const juce::File& file);
};
