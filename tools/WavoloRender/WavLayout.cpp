/*
 * Walks the chunk headers of a RIFF or RF64 WAVE file without reading its samples, and throws
 * RenderError at the first problem found. check() reads the 12-byte header and then moves from
 * chunk to chunk. It bounds each chunk by the length that the RIFF header (or, for RF64, the ds64
 * chunk) declares. It parses the "fmt " chunk for the frame size that the "data" chunk must divide
 * into. readId and readUnsigned advance the stream, so the reads within each step must follow the
 * file's field order.
 */
#include "tools/WavoloRender/WavLayout.h"

#include "tools/WavoloRender/RenderError.h"

namespace
{
constexpr int pcmFormat = 1;
constexpr int floatFormat = 3;
constexpr int extensibleFormat = 0xfffe;

/** "RIFF" or "RF64", the file's length and "WAVE": the first chunk follows them. */
constexpr juce::int64 riffHeaderBytes = 12;

/** An RF64 data chunk's 32-bit size when its real size is in the ds64 chunk. */
constexpr juce::int64 sizeInDs64 = 0xffffffff;

/** The extensible format chunk's length, and the format code in its sub-format's first field. */
constexpr juce::int64 extensibleFormatBytes = 40;
// The low 16 bits of the sub-format GUID's first field hold the same code as a plain format tag.
constexpr juce::uint32 subFormatCodeMask = 0xffff;

/** Reads a WAV file's chunks one header at a time. */
class ChunkWalker
{
public:
    explicit ChunkWalker (const juce::File& source)
        : file (source)
        , input (source)
        , fileBytes (input.getTotalLength())
    {
    }

    void check()
    {
        if (! input.openedOk())
            fail ("cannot be read");

        if (fileBytes < riffHeaderBytes)
            fail ("is not a WAV file");

        const auto id = readId();
        auto riffBytes = static_cast<juce::int64> (readUnsigned (4));

        if ((id != "RIFF" && id != "RF64") || readId() != "WAVE")
            fail ("is not a WAV file");

        const auto isRf64 = id == "RF64";
        juce::int64 rf64DataBytes = -1;
        juce::int64 end = fileBytes;
        bool haveFormat = false, haveData = false;

        // The walk stops once fewer than 8 bytes remain for a chunk header. Shorter trailing bytes
        // are ignored.
        for (auto position = riffHeaderBytes; position + 8 <= end;)
        {
            input.setPosition (position);
            const auto chunk = readId();
            auto bytes = static_cast<juce::int64> (readUnsigned (4));

            // After the ds64 header come two 64-bit sizes, for the RIFF and the data chunk, so a
            // body under 16 bytes cannot hold them.
            if (isRf64 && position == riffHeaderBytes)
            {
                // RF64 keeps the sizes that do not fit 32 bits in its first chunk.
                if (chunk != "ds64" || bytes < 16)
                    fail ("is an RF64 file without a ds64 chunk");

                riffBytes = static_cast<juce::int64> (readUnsigned (8));
                rf64DataBytes = static_cast<juce::int64> (readUnsigned (8));
            }

            // This check runs at the first chunk so that, for RF64, the ds64 sizes have already
            // been read. A declared riffBytes of 1000 needs a file of 1008 bytes, and anything
            // past 1008 is ignored.
            if (position == riffHeaderBytes)
            {
                // The RIFF header gives the length of everything that follows it.
                if (riffBytes + 8 > fileBytes)
                    fail ("is cut short: its header says " + juce::String (riffBytes + 8) + " bytes, the file has " + juce::String (fileBytes));

                end = riffBytes + 8;
            }

            if (chunk == "data" && isRf64 && bytes == sizeInDs64)
                bytes = rf64DataBytes;

            // A 100-byte chunk at offset 12, with end at 80, fails here because only 60 bytes
            // follow its header.
            if (position + 8 + bytes > end)
                fail ("has a \"" + chunk + "\" chunk of " + juce::String (bytes) + " bytes, more than the file holds after it (" + juce::String (end - position - 8) + ")");

            if (chunk == "fmt ")
            {
                if (haveFormat)
                    fail ("has two \"fmt \" chunks");

                readFormat (bytes);
                haveFormat = true;
            }
            else if (chunk == "data")
            {
                if (! haveFormat)
                    fail ("has its \"data\" chunk before its \"fmt \" chunk");

                if (haveData)
                    fail ("has two \"data\" chunks");

                // frameBytes comes from the "fmt " chunk, which is required to come first. For
                // stereo 24-bit, frames are 6 bytes, so 1000 bytes fails (remainder 4).
                if (bytes % frameBytes != 0)
                    fail ("has a \"data\" chunk of " + juce::String (bytes) + " bytes, not a whole number of " + juce::String (frameBytes) + "-byte frames");

                haveData = true;
            }
            else if (bytes > WavLayout::maximumOtherChunkBytes)
            {
                fail ("has a \"" + chunk + "\" chunk larger than " + juce::File::descriptionOfSizeInBytes (WavLayout::maximumOtherChunkBytes));
            }

            // A 13-byte chunk at offset 12 puts the next one at 12 + 8 + 13 + 1 = 34.
            position += 8 + bytes + (bytes & 1); // chunks start at even offsets
        }

        if (! haveFormat || ! haveData)
            fail (haveFormat ? "has no \"data\" chunk" : "has no \"fmt \" chunk");
    }

private:
    [[noreturn]] void fail (const juce::String& problem) const
    {
        throw RenderError (("input " + file.getFullPathName() + " " + problem).toStdString());
    }

    juce::String readId()
    {
        char id[4] = {};

        if (input.read (id, 4) != 4)
            fail ("is cut short inside a chunk header");

        // Keeping only these characters makes IDs printable in the error messages. An ID with any
        // other byte becomes shorter than four characters and matches none of the IDs it is
        // compared with.
        return juce::String (juce::CharPointer_ASCII (id), 4).retainCharacters (" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    }

    juce::uint64 readUnsigned (int bytes)
    {
        juce::uint8 data[8] = {};

        if (input.read (data, bytes) != bytes)
            fail ("is cut short inside a chunk header");

        juce::uint64 value = 0;

        // The fields are little-endian: the bytes 10 00 00 00 (hex) read as 16.
        for (int i = bytes; --i >= 0;)
            value = (value << 8) | data[i];

        return value;
    }

    void readFormat (juce::int64 bytes)
    {
        if (bytes < 16)
            fail ("has a \"fmt \" chunk of " + juce::String (bytes) + " bytes, too short to describe its samples");

        // The stream sits at the start of the chunk body, so the fields are read in their order in
        // the file.
        auto format = static_cast<int> (readUnsigned (2));
        const auto channels = static_cast<int> (readUnsigned (2));
        const auto rate = readUnsigned (4);
        readUnsigned (4); // bytes per second
        const auto blockAlign = static_cast<int> (readUnsigned (2));
        const auto bits = static_cast<int> (readUnsigned (2));

        // The 16 base bytes, the 2-byte extension size, the 2-byte valid-bits field, the 4-byte
        // channel mask and the 16-byte GUID add up to 40, so shorter extensible chunks keep the
        // code 0xfffe and fail as unsupported.
        if (format == extensibleFormat && bytes >= extensibleFormatBytes)
        {
            readUnsigned (8);                                                 // extension size, valid bits, channel mask
            format = static_cast<int> (readUnsigned (4) & subFormatCodeMask); // the sub-format's first field
        }

        const auto supported = (format == pcmFormat && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (format == floatFormat && bits == 32);

        if (! supported)
            fail ("holds " + (format == floatFormat ? juce::String (bits) + "-bit float samples" : format == pcmFormat ? juce::String (bits) + "-bit integer samples"
                                                                                                                       : "samples of format " + juce::String (format) + " (" + juce::String (bits) + " bits)") +
                  ", which are not supported; 8- to 32-bit integer and 32-bit float samples are");

        if (channels == 0 || rate == 0)
            fail ("has no channels or no sample rate");

        // For example, stereo 16-bit needs 2 × 16 / 8 = 4 bytes per frame.
        if (blockAlign != channels * bits / 8)
            fail ("has a frame size of " + juce::String (blockAlign) + " bytes that does not add up with " + juce::String (channels) + " channels of " + juce::String (bits) + " bits");

        frameBytes = blockAlign;
    }

    juce::File file;
    juce::FileInputStream input;
    juce::int64 fileBytes;
    juce::int64 frameBytes = 1;
};
} // namespace

void WavLayout::check (const juce::File& file)
{
    // The walker is a temporary, so its input stream is closed as soon as the check returns or
    // throws.
    ChunkWalker (file).check();
}
