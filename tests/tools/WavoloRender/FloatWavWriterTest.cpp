#include "tools/WavoloRender/FloatWavWriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct WavCase
{
    int channels;
    double sampleRate;
    int frames;
};

class FloatWavWriterBytes : public ::testing::TestWithParam<WavCase>
{
};

/** What `writer` writes of `samples` into memory, written in blocks of 700 frames. */
juce::MemoryBlock written (const juce::AudioBuffer<float>& samples, const std::function<juce::AudioFormatWriter*(juce::OutputStream*)>& create)
{
    juce::MemoryBlock data;
    auto* stream = new juce::MemoryOutputStream (data, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (create (stream));

    for (int start = 0; start < samples.getNumSamples(); start += 700)
        EXPECT_TRUE (writer->writeFromAudioSampleBuffer (samples, start, std::min (700, samples.getNumSamples() - start)));

    writer.reset();
    return data;
}
} // namespace

// The renderer's outputs keep the bytes that JUCE's WAV writer wrote, header and samples.
TEST_P (FloatWavWriterBytes, WritesTheBytesOfJucesWavWriter)
{
    const auto channels = GetParam().channels;
    const auto sampleRate = GetParam().sampleRate;
    const auto frames = GetParam().frames;
    juce::AudioBuffer<float> samples (channels, frames);
    juce::Random random (5);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i)
            samples.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    const auto expected = written (samples, [&] (juce::OutputStream* stream)
                                   { return juce::WavAudioFormat().createWriterFor (stream, sampleRate, static_cast<unsigned int> (channels), 32, {}, 0); });
    const auto actual = written (samples, [&] (juce::OutputStream* stream)
                                 { return new FloatWavWriter (stream, sampleRate, channels); });

    ASSERT_EQ (actual.getSize(), expected.getSize());
    EXPECT_TRUE (actual == expected);
}

INSTANTIATE_TEST_SUITE_P (Layouts, FloatWavWriterBytes, ::testing::Values (WavCase{1, 48000.0, 5000}, WavCase{2, 44100.0, 5000}, WavCase{2, 96000.0, 0}));
