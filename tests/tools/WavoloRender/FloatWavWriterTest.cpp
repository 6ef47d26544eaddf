/*
 * Checks FloatWavWriter's 32-bit float WAV output. written() drives the writer into memory in
 * 700-frame blocks, and chunksOf() splits the result into RIFF chunks. The test then checks the
 * format and fact chunks and the total size, and reads the file back bit for bit through JUCE's
 * WAV reader, for mono, stereo and empty inputs.
 */
#include "tools/WavoloRender/FloatWavWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
struct WavCase
{
    int channels;
    double sampleRate;
    int frames;
};

class FloatWavWriterFiles : public ::testing::TestWithParam<WavCase>
{
};

/** What a FloatWavWriter writes of `samples` into memory, written in blocks of 700 frames. */
juce::MemoryBlock written (const juce::AudioBuffer<float>& samples, double sampleRate)
{
    juce::MemoryBlock data;
    // The stream writes straight into data, so data holds the file once writing ends.
    auto writer = std::make_unique<FloatWavWriter> (new juce::MemoryOutputStream (data, false), sampleRate, samples.getNumChannels());

    // 700 does not divide 5000, so the last call writes a partial block of 100 frames, and with 0
    // frames no call is made at all.
    for (int start = 0; start < samples.getNumSamples(); start += 700)
        EXPECT_TRUE (writer->writeFromAudioSampleBuffer (samples, start, std::min (700, samples.getNumSamples() - start)));

    // The writer is destroyed before data is returned, so whatever it writes on closing is in the
    // returned copy.
    writer.reset();
    return data;
}

/** The chunks of a RIFF WAVE file by identifier, with their bytes; an empty map when the RIFF
    header does not add up. */
std::map<juce::String, juce::MemoryBlock> chunksOf (const juce::MemoryBlock& file)
{
    juce::MemoryInputStream in (file, false);
    std::map<juce::String, juce::MemoryBlock> chunks;
    // Five bytes with a zero at the end, so the four-byte identifier converts to a string.
    char id[5] = {};

    // The RIFF size field counts every byte after the first 8 (the identifier and the size field).
    if (in.read (id, 4) != 4 || juce::String (id) != "RIFF" || in.readInt() != static_cast<int> (file.getSize()) - 8 || in.read (id, 4) != 4 || juce::String (id) != "WAVE")
        return chunks;

    while (in.read (id, 4) == 4)
    {
        juce::MemoryBlock bytes;
        // Takes exactly as many bytes as the chunk's size field says, and a repeated identifier
        // replaces the earlier entry.
        in.readIntoMemoryBlock (bytes, in.readInt());
        chunks[id] = bytes;
    }

    return chunks;
}
} // namespace

// Float samples take the 18-byte format chunk (format 3, no extra bytes) and a "fact" chunk with
// the number of frames, and JUCE's reader reads the samples back bit for bit.
TEST_P (FloatWavWriterFiles, CarryTheFloatFormatChunkAndAFactChunk)
{
    const auto [channels, sampleRate, frames] = GetParam();
    juce::AudioBuffer<float> samples (channels, frames);
    juce::Random random (5);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i)
            samples.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    const auto file = written (samples, sampleRate);
    const auto chunks = chunksOf (file);
    ASSERT_EQ (chunks.count ("fmt "), 1u);
    ASSERT_EQ (chunks.count ("fact"), 1u);
    ASSERT_EQ (chunks.count ("data"), 1u);
    // For example, stereo with 5000 frames is headerBytes plus 5000 × 2 × 4 = 40000 sample bytes.
    EXPECT_EQ (file.getSize(), static_cast<size_t> (FloatWavWriter::headerBytes + frames * channels * 4));

    juce::MemoryInputStream format (chunks.at ("fmt "), false);
    ASSERT_EQ (format.getTotalLength(), 18);
    EXPECT_EQ (format.readShort(), 3) << "IEEE float";
    EXPECT_EQ (format.readShort(), channels);
    EXPECT_EQ (format.readInt(), static_cast<int> (sampleRate));
    // Byte rate: 44100 × 2 × 4 = 352800 for the stereo case.
    EXPECT_EQ (format.readInt(), static_cast<int> (sampleRate) * channels * 4);
    EXPECT_EQ (format.readShort(), channels * 4);
    EXPECT_EQ (format.readShort(), 32);
    EXPECT_EQ (format.readShort(), 0) << "no extra format bytes";
    // The fact chunk holds frames, not samples across all channels.
    EXPECT_EQ (juce::MemoryInputStream (chunks.at ("fact"), false).readInt(), frames);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::MemoryInputStream (file, false), true));
    ASSERT_NE (reader, nullptr);
    ASSERT_EQ (reader->lengthInSamples, frames);
    EXPECT_TRUE (reader->usesFloatingPointData);
    juce::AudioBuffer<float> readBack (channels, frames);
    reader->read (&readBack, 0, frames, 0, true, true);

    // Compared with memcmp rather than as floats, so the bit patterns must match and not just the
    // values.
    for (int channel = 0; channel < channels; ++channel)
        EXPECT_EQ (std::memcmp (readBack.getReadPointer (channel), samples.getReadPointer (channel), static_cast<size_t> (frames) * sizeof (float)), 0) << "channel " << channel;
}

// The 0-frame case makes no write call, yet it must still produce all three chunks.
INSTANTIATE_TEST_SUITE_P (Layouts, FloatWavWriterFiles, ::testing::Values (WavCase{1, 48000.0, 5000}, WavCase{2, 44100.0, 5000}, WavCase{2, 96000.0, 0}));
