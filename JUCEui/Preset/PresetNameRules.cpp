/*
 * Checks whether a typed name can become a preset file name, and gives the first reason it cannot
 * as a sentence for the user; isValidName reuses the same check on the trimmed name.
 */
#include "JUCEui/Preset/PresetNameRules.h"

namespace
{
// The longest file name that Linux file systems accept, in bytes.
constexpr size_t maximumFileNameBytes = 255;

bool isControlCharacter (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}
} // namespace

bool PresetNameRules::isValidName (const juce::String& name, const juce::String& extension)
{
    return whyRefused (name, extension).isEmpty();
}

juce::String PresetNameRules::cleaned (const juce::String& name)
{
    return name.trim();
}

juce::String PresetNameRules::whyRefused (const juce::String& typedName, const juce::String& extension)
{
    const auto name = cleaned (typedName);

    if (name.isEmpty())
        return "Enter a name.";

    if (name == "." || name == "..")
        return "\"" + name + "\" cannot be a preset name.";

    if (name.containsAnyOf ("/\\"))
        return "A name cannot contain \"/\" or \"\\\".";

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isControlCharacter (*p))
            return "A name cannot contain control characters.";

    // The limit counts UTF-8 bytes, not characters, including the dot and extension: with
    // extension "xml", a 250-byte name makes 254 bytes and passes, while a 252-byte name makes 256
    // and is refused.
    if ((name + "." + extension).getNumBytesAsUTF8() > maximumFileNameBytes)
        return "The name is too long.";

    return {};
}
