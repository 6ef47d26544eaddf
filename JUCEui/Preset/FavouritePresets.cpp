#include "JUCEui/Preset/FavouritePresets.h"

#include "JUCEui/Preset/PresetDirectory.h"
#include "JUCEui/Preset/PresetNameMatch.h"
#include "JUCEui/Preset/TextRules.h"

#include <algorithm>
#include <optional>
#include <string>

namespace FavouritePresets
{
namespace
{
    struct Favourite
    {
        juce::String folderName;
        juce::String presetName;

        /** The preset this line marks, found by PresetNameMatch in the folder it names; null for
            none. Factory names are also read as older versions stored them under a Turkish locale. */
        const Preset* find (const std::vector<std::unique_ptr<Preset>>& presets) const
        {
            const auto folder = TextRules::normalised (folderName);
            std::vector<const Preset*> inFolder;
            juce::StringArray names;
            auto allFactory = true;

            for (const auto& preset : presets)
            {
                const auto isFactory = preset->type == Preset::factoryArchive;
                const auto& listedFolder = preset->directory->name;

                if (listedFolder == folder || (isFactory && listedFolder == PresetNameMatch::withFactoryCapitals (folder)))
                {
                    inFolder.push_back (preset.get());
                    names.add (preset->name);
                    allFactory = allFactory && isFactory;
                }
            }

            auto index = PresetNameMatch::pick (presetName, names);

            if (index < 0 && allFactory)
                index = PresetNameMatch::pick (PresetNameMatch::withFactoryCapitals (presetName), names);

            return index >= 0 ? inFolder[static_cast<size_t> (index)] : nullptr;
        }
    };

    const char* const hexDigits = "0123456789ABCDEF";

    bool needsEscape (juce::uint8 byte)
    {
        return byte < 0x20 || byte == 0x7f || byte == '%' || byte == '/' || byte == '"';
    }

    juce::String escaped (const juce::String& name)
    {
        std::string result;

        // Bytes of multi-byte characters are 0x80 or more and never escaped, so they stay whole.
        for (const auto* byte = name.toRawUTF8(); *byte != 0; ++byte)
        {
            if (const auto value = static_cast<juce::uint8> (*byte); needsEscape (value))
                result += {'%', hexDigits[value >> 4], hexDigits[value & 0xf]};
            else
                result += *byte;
        }

        return juce::String::fromUTF8 (result.data(), static_cast<int> (result.size()));
    }

    /** The name that `text` escapes, or nothing when an escape is malformed or the bytes are no
        UTF-8 text. */
    std::optional<juce::String> unescaped (const juce::String& text)
    {
        juce::MemoryOutputStream bytes;
        const auto* raw = text.toRawUTF8();

        for (auto i = std::size_t(); raw[i] != 0; ++i)
        {
            if (raw[i] != '%')
            {
                bytes.writeByte (raw[i]);
                continue;
            }

            const auto high = juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (raw[i + 1]));
            const auto low = high < 0 ? -1 : juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (raw[i + 2]));

            if (low < 0)
                return std::nullopt;

            bytes.writeByte (static_cast<char> (high * 16 + low));
            i += 2;
        }

        // A name is valid UTF-8; escapes that spell anything else name no preset.
        if (! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()), static_cast<int> (bytes.getDataSize())))
            return std::nullopt;

        return bytes.toUTF8();
    }

    /** A line of the escaped form, or nothing for a line that is not "FOLDER/PRESET". */
    std::optional<Favourite> parseEscapedLine (const juce::String& line)
    {
        const auto slash = line.indexOfChar ('/');

        if (slash < 0 || line.indexOfChar (slash + 1, '/') >= 0)
            return std::nullopt;

        const auto folder = unescaped (line.substring (0, slash));
        const auto preset = unescaped (line.substring (slash + 1));

        if (! folder || ! preset)
            return std::nullopt;

        return Favourite{*folder, *preset};
    }

    /** A line of the older form, in which quotes keep a slash inside a name. */
    std::optional<Favourite> parseOlderLine (const juce::String& line)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() != 2)
            return std::nullopt;

        return Favourite{parts[0], parts[1]};
    }

    std::vector<Favourite> parse (const juce::String& text)
    {
        const auto isEscapedForm = text.upToFirstOccurrenceOf ("\n", false, false) == formatLine;
        juce::StringArray lines;
        lines.addTokens (text, "\n", isEscapedForm ? "" : "\"");
        lines.removeEmptyStrings();

        std::vector<Favourite> favourites;

        for (int i = isEscapedForm ? 1 : 0; i < lines.size(); ++i)
            if (const auto favourite = isEscapedForm ? parseEscapedLine (lines[i]) : parseOlderLine (lines[i]))
                favourites.push_back (*favourite);

        return favourites;
    }

    juce::String lineFor (const juce::String& folderName, const juce::String& presetName)
    {
        return escaped (folderName) + "/" + escaped (presetName) + "\n";
    }

    juce::String header()
    {
        return juce::String (formatLine) + "\n";
    }
} // namespace

juce::String toText (const std::vector<std::unique_ptr<Preset>>& presets)
{
    auto text = header();

    for (const auto& preset : presets)
        if (preset->favourite)
            text << lineFor (preset->directory->name, preset->name);

    return text;
}

void apply (const juce::String& text, const std::vector<std::unique_ptr<Preset>>& presets)
{
    std::vector<const Preset*> marked;

    for (const auto& favourite : parse (text))
        marked.push_back (favourite.find (presets));

    for (const auto& preset : presets)
    {
        const auto isFavourite = std::find (marked.begin(), marked.end(), preset.get()) != marked.end();
        // Unmarked first, so that the tag is never added twice.
        preset->setIsFavorite (false);
        if (isFavourite)
            preset->setIsFavorite (true);
    }
}

juce::String withMark (const juce::String& text, const Preset& preset, bool isFavourite, const std::vector<std::unique_ptr<Preset>>& presets)
{
    auto result = header();

    for (const auto& favourite : parse (text))
        if (favourite.find (presets) != &preset)
            result << lineFor (favourite.folderName, favourite.presetName);

    if (isFavourite)
        result << lineFor (preset.directory->name, preset.name);

    return result;
}
} // namespace FavouritePresets
