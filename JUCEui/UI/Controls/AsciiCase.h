#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Letter case of the editor's own ASCII names (controls, choices, units), mapped without the
    C or C++ locale: under a Turkish locale, say, the library's case functions turn "i" into a
    dotless or dotted letter of another alphabet. Only A-Z and a-z change; every other character is
    kept as it is. */
namespace AsciiCase
{
/** `text` with a-z upper-cased: "Saw Up" reads "SAW UP". */
[[nodiscard]] juce::String upper (const juce::String& text);
[[nodiscard]] std::string upper (std::string text);

/** `text` as typed names compare: A-Z lower-cased, spaces and tabs left out, so "Saw Up",
    "saw up" and "SAWUP" are one name, as are "2 bars" and "2bars". */
[[nodiscard]] juce::String matchKey (const juce::String& text);
} // namespace AsciiCase
