#include "JUCEui/Preset/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace
{
/** A locale with Unicode character classes, made on first use and freed when the program or the
    plug-in's library is unloaded (a host may load and unload the plug-in many times); null when
    the C library has none, which leaves non-ASCII letters as they are. */
class UnicodeLocale
{
public:
    UnicodeLocale() = default;
    ~UnicodeLocale()
    {
        if (locale != nullptr)
            freelocale (locale);
    }
    UnicodeLocale (const UnicodeLocale&) = delete;
    UnicodeLocale& operator= (const UnicodeLocale&) = delete;

    [[nodiscard]] locale_t get() const noexcept { return locale; }

private:
    locale_t locale = newlocale (LC_CTYPE_MASK, "C.UTF-8", nullptr);
};

locale_t unicodeLocale()
{
    static const UnicodeLocale locale;
    return locale.get();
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
