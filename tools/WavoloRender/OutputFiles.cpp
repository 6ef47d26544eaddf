#include "tools/WavoloRender/OutputFiles.h"

#include "tools/WavoloRender/RenderError.h"

namespace
{
[[noreturn]] void cannotWrite (const juce::File& file)
{
    throw RenderError (("cannot write " + file.getFullPathName()).toStdString());
}
} // namespace

int OutputFiles::startWav (const juce::File& destination, double sampleRate, int channels)
{
    auto temporary = std::make_unique<juce::TemporaryFile> (destination);
    auto stream = temporary->getFile().createOutputStream();

    if (stream == nullptr)
        cannotWrite (destination);

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (channels), 32, {}, 0));

    if (writer == nullptr)
        cannotWrite (destination);

    stream.release(); // the writer owns the stream now
    outputs.push_back ({std::move (temporary), std::move (writer)});
    return static_cast<int> (outputs.size()) - 1;
}

void OutputFiles::appendWav (int index, const float* const* channels, int frames)
{
    auto& output = outputs[static_cast<size_t> (index)];

    if (! output.writer->writeFromFloatArrays (channels, static_cast<int> (output.writer->getNumChannels()), frames))
        cannotWrite (output.temporary->getTargetFile());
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
    outputs.push_back ({std::move (temporary), nullptr});
}

void OutputFiles::commit()
{
    for (auto& output : outputs)
        output.writer.reset(); // completes the header and closes the file

    for (auto& output : outputs)
        if (! output.temporary->overwriteTargetFileWithTemporary())
            cannotWrite (output.temporary->getTargetFile());

    outputs.clear();
}
