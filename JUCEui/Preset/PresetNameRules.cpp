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
    if (name.trim().isEmpty() || name == "." || name == "..")
        return false;

    if (name.containsAnyOf ("/\\"))
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isControlCharacter (*p))
            return false;

    return (name + "." + extension).getNumBytesAsUTF8() <= maximumFileNameBytes;
}
