#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

/** Writes a mono or stereo 32-bit float WAV file of less than 4 GiB of samples, interleaving the
    channels in one vectorised pass and writing each block in one call (JUCE's writer converts
    sample by sample). The header is the one the WAV format asks for with floating-point samples:
    an 18-byte "fmt " chunk (format 3) and a "fact" chunk with the number of frames. It is written
    first and completed when the writer is deleted. */
class FloatWavWriter : public juce::AudioFormatWriter
{
public:
    /** Bytes before the samples: RIFF header, JUNK, "fmt ", "fact" and "data" chunk headers. */
    static constexpr int headerBytes = 118;

    /** The largest number of frames a file of `channels` channels may hold. */
    static juce::int64 getMaximumFrames (int channels) noexcept { return ((juce::int64{1} << 32) - headerBytes) / (channels * 4) - 1; }

    /** Starts the file on stream (which this writer deletes): 1 or 2 channels at sampleRate (a
        whole number of frames per second). */
    FloatWavWriter (juce::OutputStream* stream, double sampleRate, int channels);

    /** Completes the header. */
    ~FloatWavWriter() override;

    /** Appends numSamples frames, one array of float bits per channel. Returns false when they
        cannot be written. */
    bool write (const int** samplesToWrite, int numSamples) override;

private:
    void writeHeader();

    juce::int64 framesWritten = 0;
    std::vector<float> interleaved;
    bool writeFailed = false;
};
