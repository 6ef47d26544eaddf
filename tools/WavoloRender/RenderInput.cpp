#include "tools/WavoloRender/RenderInput.h"

#include "JUCEui/Input/BoundedFile.h"
#include "tools/WavoloRender/RenderError.h"
#include "tools/WavoloRender/WavLayout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace
{
constexpr int readBufferBytes = 1 << 18;
} // namespace

RenderInput RenderInput::openWav (const juce::File& file)
{
    // A pipe is refused rather than read: the reader seeks back and forth in its file.
    if (const auto error = BoundedFile::checkRegular (file); error.isNotEmpty())
        throw RenderError (("input " + file.getFullPathName() + " " + error).toStdString());

    WavLayout::check (file);
    auto stream = file.createInputStream();

    if (stream == nullptr)
        throw RenderError (("cannot read input " + file.getFullPathName()).toStdString());

    // The WAV reader reads a few kilobytes at a time; the buffer turns those into large reads.
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::BufferedInputStream (stream.release(), readBufferBytes, true), true));

    if (reader == nullptr)
        throw RenderError (("input " + file.getFullPathName() + " is not a WAV file").toStdString());

    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw RenderError (("input " + file.getFullPathName() + " has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported")
                               .toStdString());

    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->sampleRate <= 0.0)
        throw RenderError (("input " + file.getFullPathName() + " is too long or has no sample rate").toStdString());

    return RenderInput (file, std::move (reader));
}

RenderInput::RenderInput (const juce::File& source, std::unique_ptr<juce::AudioFormatReader> wavReader)
    : file (source)
    , reader (std::move (wavReader))
    , channels (static_cast<int> (reader->numChannels))
    , sampleRate (reader->sampleRate)
    , length (reader->lengthInSamples)
{
    openFloatData();
}

void RenderInput::openFloatData()
{
    // The WAV reader copies 32-bit float samples through a small buffer one sample at a time; they
    // are read here in large reads instead, and split into channels. The data starts where the
    // reader's stream stands after reading the first frame; that frame must read the same both
    // ways. The file's layout has been checked; should it shrink since, the reader reads on.
    const auto frameBytes = static_cast<juce::int64> (channels) * 4;

    if (std::endian::native != std::endian::little || ! reader->usesFloatingPointData || reader->bitsPerSample != 32 || length == 0)
        return;

    float first[2] = {};
    float* firstChannels[2] = {first, first + 1};
    juce::AudioBuffer<float> firstFrame (firstChannels, channels, 1);

    if (! reader->read (&firstFrame, 0, 1, 0, true, true))
        return;

    const auto start = reader->input->getPosition() - frameBytes;
    auto stream = file.createInputStream();
    float check[2] = {};

    if (stream == nullptr || start < 0 || stream->getTotalLength() < start + length * frameBytes || ! stream->setPosition (start) || stream->read (check, static_cast<int> (frameBytes)) != frameBytes || std::memcmp (check, first, static_cast<size_t> (frameBytes)) != 0)
        return;

    floatData = std::move (stream);
    dataStart = start;
}

RenderInput::RenderInput (AudioClip source)
    : clip (std::move (source))
    , channels (clip.samples.getNumChannels())
    , sampleRate (clip.sampleRate)
    , length (clip.samples.getNumSamples())
{
}

void RenderInput::read (float* const* destination, juce::int64 start, int frames)
{
    if (reader == nullptr)
    {
        for (int channel = 0; channel < channels; ++channel)
            std::copy_n (clip.samples.getReadPointer (channel, static_cast<int> (start)), frames, destination[channel]);

        return;
    }

    if (floatData != nullptr)
    {
        const auto bytes = static_cast<size_t> (frames) * static_cast<size_t> (channels) * sizeof (float);

        if (channels == 2)
            interleaved.resize (static_cast<size_t> (frames) * 2);

        auto* target = channels == 2 ? interleaved.data() : destination[0];

        if (! floatData->setPosition (dataStart + start * channels * static_cast<juce::int64> (sizeof (float))) || floatData->read (target, bytes) != static_cast<juce::int64> (bytes))
            throw RenderError (("cannot read the samples of " + file.getFullPathName()).toStdString());

        if (channels == 2)
        {
            auto* left = destination[0];
            auto* right = destination[1];

            for (int i = 0; i < frames; ++i)
            {
                left[i] = target[2 * i];
                right[i] = target[2 * i + 1];
            }
        }

        return;
    }

    juce::AudioBuffer<float> view (destination, channels, frames);

    if (! reader->read (&view, 0, frames, start, true, true))
        throw RenderError (("cannot read the samples of " + file.getFullPathName()).toStdString());
}
