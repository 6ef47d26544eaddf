/*
 * Reads the whole file within the size limit and checks its first four bytes against the two magic
 * numbers. The body is then either gzip-unpacked, capped at one byte past the limit, or copied
 * from after the magic. It is then parsed as a count followed by key and value strings. Every
 * failure sets `error` and returns nothing.
 */
#include "JUCEui/Processors/SettingsFileReader.h"

#include "JUCEui/Input/BoundedFile.h"
#include "JUCEui/Input/InputLimits.h"

namespace
{
// JUCE's PropertiesFile marks its plain and its compressed binary files with these.
constexpr int plainMagicNumber = static_cast<int> (juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
constexpr int compressedMagicNumber = static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
} // namespace

std::optional<juce::StringPairArray> SettingsFileReader::read (const juce::File& file, juce::String& error)
{
    const auto contents = BoundedFile::read (file, InputLimits::settingsFileBytes);

    if (! contents.ok())
    {
        error = contents.error;
        return std::nullopt;
    }

    juce::MemoryInputStream packed (contents.data, false);
    // A file shorter than four bytes matches neither magic number and ends as "is not a settings
    // file".
    const auto magicNumber = packed.readInt();
    juce::MemoryBlock body;

    if (magicNumber == compressedMagicNumber)
    {
        // A small file may unpack to a huge one: the output stops one byte past the limit.
        juce::GZIPDecompressorInputStream unpacked (packed);
        juce::MemoryOutputStream (body, false).writeFromInputStream (unpacked, InputLimits::settingsFileBytes + 1);

        if (static_cast<juce::int64> (body.getSize()) > InputLimits::settingsFileBytes)
        {
            error = "unpacks to more than " + juce::File::descriptionOfSizeInBytes (InputLimits::settingsFileBytes);
            return std::nullopt;
        }
    }
    else if (magicNumber == plainMagicNumber)
    {
        // The plain body is everything after the four-byte magic number.
        body.append (juce::addBytesToPointer (contents.data.getData(), 4), contents.data.getSize() - 4);
    }
    else
    {
        error = "is not a settings file";
        return std::nullopt;
    }

    juce::MemoryInputStream values (body, false);
    // Keys are compared case-sensitively, so a repeated key keeps the value read last.
    juce::StringPairArray result (false);

    // The loop stops at the stored count or when the body runs out, so an inflated count cannot
    // read past the data. A zero or negative count gives an empty result.
    for (auto count = values.readInt(); count > 0 && ! values.isExhausted(); --count)
    {
        const auto key = values.readString();
        const auto value = values.readString();

        // Entries with an empty key are dropped rather than stored.
        if (key.isNotEmpty())
            result.set (key, value);
    }

    return result;
}
