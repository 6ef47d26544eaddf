/*
 * Packs each (path, text) pair as a UTF-8 entry, at compression level 6 and stamped with the
 * current time, into one in-memory zip archive.
 */
#include "helpers/TestZip.h"

juce::MemoryBlock TestZip::make (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;

    for (const auto& [path, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true), 6, path, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}
