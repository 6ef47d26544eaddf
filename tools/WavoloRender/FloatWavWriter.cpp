#include "tools/WavoloRender/FloatWavWriter.h"

FloatWavWriter::FloatWavWriter (juce::OutputStream* stream, double rate, int channels)
    : juce::AudioFormatWriter (stream, "WAV file", rate, static_cast<unsigned int> (channels), 32)
{
    jassert (channels == 1 || channels == 2); // the header below is the one for mono and stereo
    usesFloatingPointData = true;
    writeHeader();
}

FloatWavWriter::~FloatWavWriter()
{
    writeHeader();
}

bool FloatWavWriter::write (const int** samplesToWrite, int numSamples)
{
    const auto channels = static_cast<int> (numChannels);
    const auto bytes = static_cast<size_t> (numSamples) * static_cast<size_t> (channels) * sizeof (float);

    if (writeFailed || framesWritten + numSamples > getMaximumFrames (channels))
        return false;

    const void* data = samplesToWrite[0];

    if (channels == 2)
    {
        interleaved.resize (static_cast<size_t> (numSamples) * 2);
        const auto* left = reinterpret_cast<const float*> (samplesToWrite[0]);
        const auto* right = reinterpret_cast<const float*> (samplesToWrite[1]);
        auto* frames = interleaved.data();

        for (int i = 0; i < numSamples; ++i)
        {
            frames[2 * i] = left[i];
            frames[2 * i + 1] = right[i];
        }

        data = frames;
    }

    if (! output->write (data, bytes))
    {
        writeFailed = true;
        return false;
    }

    framesWritten += numSamples;
    return true;
}

void FloatWavWriter::writeHeader()
{
    // RIFF, a JUNK chunk that keeps room for an RF64 header (as JUCE's writer does), the "fmt "
    // chunk in the 18-byte form that formats other than integer PCM take (format 3, IEEE float,
    // no extra bytes), the "fact" chunk with the number of frames that such formats need, and the
    // data chunk's header.
    const auto frameBytes = static_cast<int> (numChannels) * 4;
    const auto dataBytes = static_cast<juce::uint32> (framesWritten * frameBytes);
    const auto position = output->getPosition();

    if (position != 0 && ! output->setPosition (0))
        return;

    // The header's fields, in the order and sizes the format defines.
    output->write ("RIFF", 4);
    output->writeInt (static_cast<int> (dataBytes + headerBytes - 8));
    output->write ("WAVEJUNK", 8);
    output->writeInt (52);
    output->writeRepeatedByte (0, 52);
    output->write ("fmt ", 4);
    output->writeInt (18);
    output->writeShort (3);
    output->writeShort (static_cast<short> (numChannels));
    output->writeInt (static_cast<int> (sampleRate));
    output->writeInt (static_cast<int> (frameBytes * sampleRate));
    output->writeShort (static_cast<short> (frameBytes));
    output->writeShort (32);
    output->writeShort (0);
    output->write ("fact", 4);
    output->writeInt (4);
    output->writeInt (static_cast<int> (framesWritten));
    output->write ("data", 4);
    output->writeInt (static_cast<int> (dataBytes));

    if (position != 0)
        output->setPosition (position);
}
