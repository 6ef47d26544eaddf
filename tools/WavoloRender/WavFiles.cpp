/*
 * Loads a whole mono or stereo WAV input into an AudioClip, and turns each way the load can fail
 * into a RenderError that names the file.
 */
#include "tools/WavoloRender/WavFiles.h"

#include "tools/WavoloRender/RenderError.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>
#include <memory>

AudioClip WavFiles::read (const juce::File& file)
{
    if (! file.existsAsFile())
        throw RenderError (("cannot read input " + file.getFullPathName() + ": no such file").toStdString());

    auto stream = file.createInputStream();

    if (stream == nullptr)
        throw RenderError (("cannot read input " + file.getFullPathName()).toStdString());

    juce::WavAudioFormat format;
    // The reader takes the released stream. With true, JUCE deletes the stream even when opening
    // fails, so it is never leaked.
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        throw RenderError (("input " + file.getFullPathName() + " is not a WAV file").toStdString());

    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw RenderError (("input " + file.getFullPathName() + " has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported")
                               .toStdString());

    // The length must fit an int, because the buffer size and the read call count frames in int.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->sampleRate <= 0.0)
        throw RenderError (("input " + file.getFullPathName() + " is too long or has no sample rate").toStdString());

    AudioClip clip;
    clip.sampleRate = reader->sampleRate;
    const auto length = static_cast<int> (reader->lengthInSamples);
    clip.samples.setSize (static_cast<int> (reader->numChannels), length);

    // The clip's buffer has exactly the file's channel count and length, so a single read fills it
    // from frame 0.
    if (! reader->read (&clip.samples, 0, length, 0, true, true))
        throw RenderError (("cannot read the samples of " + file.getFullPathName()).toStdString());

    return clip;
}
