#include "tools/WavoloRender/RenderInput.h"

#include "tools/WavoloRender/RenderError.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int readBufferBytes = 1 << 18;
} // namespace

RenderInput RenderInput::openWav (const juce::File& file)
{
    if (! file.existsAsFile())
        throw RenderError (("cannot read input " + file.getFullPathName() + ": no such file").toStdString());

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

    juce::AudioBuffer<float> view (destination, channels, frames);

    if (! reader->read (&view, 0, frames, start, true, true))
        throw RenderError (("cannot read the samples of " + file.getFullPathName()).toStdString());
}
