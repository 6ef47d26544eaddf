#include "tools/WavoloRender/OutputFiles.h"

#include "tools/WavoloRender/FloatWavWriter.h"
#include "tools/WavoloRender/RenderError.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
[[noreturn]] void cannotWrite (const juce::File& file)
{
    throw RenderError (("cannot write " + file.getFullPathName()).toStdString());
}

/** Puts the temporary file in place of its target. An existing target is swapped with it in one
    step, and the old file is then deleted with the temporary: renaming over an existing file makes
    ext4 write the new file out to disk at once, which takes as long as the render itself. The new
    file keeps the permission bits of the one it replaces; a target that has become anything but a
    regular file since the render started is left as it is. */
bool moveIntoPlace (juce::TemporaryFile& temporary)
{
    const auto& target = temporary.getTargetFile();
    struct stat former = {};
    const auto targetExists = ::stat (target.getFullPathName().toRawUTF8(), &former) == 0;

    if (targetExists && (! S_ISREG (former.st_mode) || ::chmod (temporary.getFile().getFullPathName().toRawUTF8(), former.st_mode & 07777) != 0))
        return false;

    if (targetExists && renameat2 (AT_FDCWD, temporary.getFile().getFullPathName().toRawUTF8(), AT_FDCWD, target.getFullPathName().toRawUTF8(), RENAME_EXCHANGE) == 0)
        return true;

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

int OutputFiles::startWav (const juce::File& destination, double sampleRate, int channels, juce::int64 frames)
{
    auto temporary = std::make_unique<juce::TemporaryFile> (destination);
    auto stream = temporary->getFile().createOutputStream();

    if (stream == nullptr)
        cannotWrite (destination);

    // JUCE's writer makes the RF64 files that hold 4 GiB or more.
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (frames <= FloatWavWriter::getMaximumFrames (channels)
                                                         ? new FloatWavWriter (stream.get(), sampleRate, channels)
                                                         : format.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (channels), 32, {}, 0));

    if (writer == nullptr)
        cannotWrite (destination);

    outputs.push_back ({std::move (temporary), std::move (writer), stream.release()}); // the writer owns the stream now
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

    // A disk that fills up cuts the file short without a word from the stream: the size tells.
    const auto size = stream->getPosition();
    stream.reset();

    if (temporary->getFile().getSize() != size)
        cannotWrite (destination);

    outputs.push_back ({std::move (temporary), nullptr, nullptr});
}

void OutputFiles::commit()
{
    // Closing a file writes its header and its last buffered samples. A disk that fills up there
    // cuts the file short without a word from the stream, so its size is checked.
    for (auto& output : outputs)
    {
        if (output.writer == nullptr)
            continue;

        const auto size = output.stream->getPosition();
        output.writer.reset();

        if (output.temporary->getFile().getSize() != size)
            cannotWrite (output.temporary->getTargetFile());
    }

    for (auto& output : outputs)
        if (! moveIntoPlace (*output.temporary))
            cannotWrite (output.temporary->getTargetFile());

    outputs.clear();
}
