#include "JUCEui/Input/JsonInput.h"

juce::String JsonInput::check (const juce::String& text, int maximumDepth)
{
    // Strings are skipped as JUCE's parser reads them: quoted with " or ', a backslash escaping
    // the next character. Outside strings every bracket counts; JUCE's parser refuses any text in
    // which a quote does not start a string, so the two never disagree on where strings are.
    auto p = text.getCharPointer();
    int depth = 0;

    while (! p.isEmpty())
    {
        const auto c = p.getAndAdvance();

        if (c == '"' || c == '\'')
        {
            for (auto inside = p.getAndAdvance(); inside != c; inside = p.getAndAdvance())
            {
                if (inside == 0)
                    return {}; // an unterminated string: the parser's own error says where

                if (inside == '\\' && p.getAndAdvance() == 0)
                    return {};
            }
        }
        else if (c == '{' || c == '[')
        {
            if (++depth > maximumDepth)
                return "nests deeper than " + juce::String (maximumDepth) + " levels";
        }
        else if ((c == '}' || c == ']') && --depth <= 0)
        {
            if (depth < 0)
                return {};

            if (p.findEndOfWhitespace().isNotEmpty())
                return "has text after its JSON object";

            return {};
        }
    }

    return {};
}
