/*
 * Maps case by comparing each character against the ASCII letter ranges alone, so non-ASCII
 * characters pass through; the juce::String overloads rebuild the text code point by code point,
 * and the std::string overload edits its own copy.
 */
#include "JUCEui/UI/Controls/AsciiCase.h"

namespace
{
juce::juce_wchar upperOf (juce::juce_wchar c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

juce::juce_wchar lowerOf (juce::juce_wchar c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
} // namespace

juce::String AsciiCase::upper (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        result += juce::String::charToString (upperOf (*p));
    return result;
}

std::string AsciiCase::upper (std::string text)
{
    // Every byte of a multibyte UTF-8 character lies outside 'a'..'z', so none of them is changed.
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char> (c - 'a' + 'A');
    return text;
}

juce::String AsciiCase::matchKey (const juce::String& text)
{
    juce::String result;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p != ' ' && *p != '\t')
            result += juce::String::charToString (lowerOf (*p));
    return result;
}
