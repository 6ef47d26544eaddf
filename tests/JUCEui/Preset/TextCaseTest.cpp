#include "JUCEui/Preset/TextCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Names in capitals come out the same whatever locale the process runs in (a host may set one or
// leave the "C" locale, where the C library capitalises ASCII only).
TEST (TextCase, CapitalisesEveryScriptTheSameInEveryLocale)
{
    const std::pair<const char*, const char*> cases[] = {
        {"radio", "RADIO"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "GR\xc3\x9c\xc3\x9f"
         "E"}, // Grüße: ß has no single capital
        {"\xc3\xa7"
         "a va",
         "\xc3\x87"
         "A VA"},                                                 // ça va
        {"\xd0\xbc\xd0\xb8\xd1\x80", "\xd0\x9c\xd0\x98\xd0\xa0"}, // мир
        {"\xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac 42", "\xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac 42"},
        {"", ""},
    };
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    for (const auto* locale : {"C", "C.UTF-8"})
    {
        std::setlocale (LC_ALL, locale);
        for (const auto& [text, upper] : cases)
            EXPECT_EQ (TextCase::toUpperCase (juce::CharPointer_UTF8 (text)), juce::String (juce::CharPointer_UTF8 (upper))) << locale << ": " << text;
    }
    std::setlocale (LC_ALL, previous.c_str());
}
