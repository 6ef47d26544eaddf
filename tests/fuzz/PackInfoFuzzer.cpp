// libFuzzer target: the pack description reader ("packInfo.plist").

#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/XmlInput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static PresetParser parser;

    juce::XmlDocument document (XmlInput::checked (juce::String::createStringFromData (data, static_cast<int> (size))));
    const auto info = parser.packInfoFromPlist (&document);

    if (info.type != PackInfo::pack)
        std::abort();

    // The addresses are only stored, but a browser would read them: they must convert to text.
    (void)info.webUrl.toString (true);
    (void)info.packageUrl.getDomain();
    return 0;
}
