#include "JUCEui/Formats/StateText.h"

#include "JUCEui/Processors/StateBlob.h"

namespace
{
/** Whether `c` is in MemoryBlock's base64 alphabet, ".A-Za-z0-9+" ('.' stands for 0). */
bool isInAlphabet (juce::juce_wchar c)
{
    return c == '.' || c == '+' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isAllAlphabet (juce::String::CharPointerType text)
{
    for (; ! text.isEmpty(); ++text)
        if (! isInAlphabet (*text))
            return false;

    return true;
}
} // namespace

bool StateText::isDecodable (const juce::String& text)
{
    const auto dot = text.indexOfChar ('.');
    const auto count = text.substring (0, dot);

    // Ten digits hold any count up to the limit; more could overflow JUCE's integer conversion.
    if (dot < 1 || dot > 10 || ! count.containsOnly ("0123456789"))
        return false;

    const auto bytes = count.getLargeIntValue();
    const auto characters = text.substring (dot + 1);

    return bytes <= StateBlob::largestBytes && characters.length() == static_cast<int> ((bytes * 8 + 5) / 6) && isAllAlphabet (characters.getCharPointer());
}

std::optional<juce::MemoryBlock> StateText::decode (const juce::String& text)
{
    if (! isDecodable (text))
        return std::nullopt;

    juce::MemoryBlock blob;
    blob.fromBase64Encoding (text);
    return blob;
}
