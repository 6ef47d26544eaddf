#include "JUCEui/Preset/XmlInput.h"

juce::String XmlInput::checked (const juce::String& text)
{
    // The root element starts at the first '<' that opens neither a declaration, a processing
    // instruction nor a comment or document type.
    for (auto start = text.indexOfChar ('<'); start >= 0; start = text.indexOfChar (start + 1, '<'))
    {
        const auto next = text[start + 1];

        if (next != '?' && next != '!')
            return text.indexOf (start, "<?") < 0 ? text : juce::String();
    }

    return text;
}

juce::String XmlInput::fromFile (const juce::File& file)
{
    return checked (file.loadFileAsString());
}
