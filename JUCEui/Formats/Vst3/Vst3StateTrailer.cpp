/*
 * Decides how many leading bytes of a host's VST3 state may reach the wrapper. It looks for the
 * mark at the end, reads the private-data length stored just before the mark, and checks that
 * length against the state's size. The private data is then compared byte for byte with the two
 * blocks the wrapper writes itself. Those two blocks are built once, from a value tree whose
 * bypass property is off or on.
 */
#include "JUCEui/Formats/Vst3/Vst3StateTrailer.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstring>

namespace
{
constexpr char trailerMark[] = "JUCEPrivateData";
constexpr std::size_t markBytes = sizeof (trailerMark) - 1;
constexpr std::size_t lengthBytes = sizeof (juce::uint64);
// The framing is one length before the private data, one length after it, and the mark without its
// terminating zero.
static_assert (Vst3StateTrailer::trailerFramingBytes == markBytes + 2 * lengthBytes);

/** The private data as the wrapper writes it: its bypass switch, off or on. */
juce::MemoryBlock wrappersPrivateData (bool bypassed)
{
    juce::ValueTree privateData (trailerMark);
    privateData.setProperty ("Bypass", bypassed, nullptr);
    juce::MemoryOutputStream out;
    privateData.writeToStream (out);
    return out.getMemoryBlock();
}

bool isWrappersPrivateData (const char* data, std::size_t size)
{
    // Built on the first call; the language makes this static's initialisation happen once, even
    // when several threads call at the same time.
    static const std::array<juce::MemoryBlock, 2> written{wrappersPrivateData (false), wrappersPrivateData (true)};

    // A trailer with no private data (n = 0) counts as one the wrapper writes.
    if (size == 0)
        return true;

    for (const auto& block : written)
        if (block.getSize() == size && std::memcmp (block.getData(), data, size) == 0)
            return true;

    return false;
}
} // namespace

std::optional<std::size_t> Vst3StateTrailer::soundPrefix (const void* data, std::size_t size)
{
    if (size > largestStateBytes)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    // When the state is too short to hold a length and the mark, or does not end in the mark, it
    // has no trailer, so all of it goes on.
    if (size < markBytes + lengthBytes || std::memcmp (bytes + size - markBytes, trailerMark, markBytes) != 0)
        return size;

    const auto privateBytes = juce::ByteOrder::littleEndianInt64 (bytes + size - markBytes - lengthBytes);
    // The size is checked first, so the subtraction cannot wrap. Example: size 40 and n 10 give 40
    // - 31 = 9, which is less than 10, so the state is refused.
    if (size < trailerFramingBytes || privateBytes > size - trailerFramingBytes)
        return std::nullopt;

    // Example: size 131 and n 40 give 131 - 31 - 40 = 60 processor bytes; the private data then
    // starts 8 bytes after them, past the zero length.
    const auto processorBytes = size - trailerFramingBytes - static_cast<std::size_t> (privateBytes);
    const auto* privateData = bytes + processorBytes + lengthBytes;

    return isWrappersPrivateData (privateData, static_cast<std::size_t> (privateBytes)) ? size : processorBytes;
}
