#include "tools/WavoloRender/OutputFiles.h"

#include "tools/WavoloRender/RenderError.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
[[noreturn]] void cannotWrite (const juce::File& file)
{
    throw RenderError (("cannot write " + file.getFullPathName()).toStdString());
}
} // namespace

void OutputFiles::addWav (const juce::File& destination, const AudioClip& clip)
{
    auto temporary = std::make_unique<juce::TemporaryFile> (destination);
    auto stream = temporary->getFile().createOutputStream();

    if (stream == nullptr)
        cannotWrite (destination);

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), clip.sampleRate, static_cast<unsigned int> (clip.samples.getNumChannels()), 32, {}, 0));

    if (writer == nullptr)
        cannotWrite (destination);

    stream.release(); // the writer owns the stream now

    if (! writer->writeFromAudioSampleBuffer (clip.samples, 0, clip.samples.getNumSamples()))
        cannotWrite (destination);

    writer.reset(); // completes the header and closes the file
    temporaries.push_back (std::move (temporary));
}

void OutputFiles::addPng (const juce::File& destination, const juce::Image& image)
{
    auto temporary = std::make_unique<juce::TemporaryFile> (destination);
    auto stream = temporary->getFile().createOutputStream();
    juce::PNGImageFormat png;

    if (stream == nullptr || ! png.writeImageToStream (image, *stream))
        cannotWrite (destination);

    stream->flush();

    if (stream->getStatus().failed())
        cannotWrite (destination);

    stream.reset();
    temporaries.push_back (std::move (temporary));
}

void OutputFiles::commit()
{
    for (auto& temporary : temporaries)
        if (! temporary->overwriteTargetFileWithTemporary())
            cannotWrite (temporary->getTargetFile());

    temporaries.clear();
}
