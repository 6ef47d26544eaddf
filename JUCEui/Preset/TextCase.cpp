#include "JUCEui/Preset/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace
{
/** A locale with Unicode character classes, made once and never freed (it lives as long as the
    process); null when the C library has none, which leaves non-ASCII letters as they are. */
locale_t unicodeLocale()
{
    static const locale_t locale = newlocale (LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}
} // namespace

juce::String TextCase::toUpperCase (const juce::String& text)
{
    const auto locale = unicodeLocale();
    juce::String upper;
    upper.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto character = text.getCharPointer(); ! character.isEmpty();)
    {
        const auto c = character.getAndAdvance();
        if (locale != nullptr)
            upper += static_cast<juce::juce_wchar> (towupper_l (static_cast<wint_t> (c), locale));
        else
            upper += c >= 'a' && c <= 'z' ? static_cast<juce::juce_wchar> (c - 'a' + 'A') : c;
    }
    return upper;
}
