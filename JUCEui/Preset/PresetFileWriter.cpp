#include "JUCEui/Preset/PresetFileWriter.h"

bool PresetFileWriter::writeAtomically (const juce::XmlElement& preset, const juce::File& target)
{
    // Hidden and without the preset extension, so a folder scan never lists a half-written file.
    const auto temporaryFile = target.getSiblingFile ("." + target.getFileName() + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");
    juce::TemporaryFile temporary (target, temporaryFile);

    juce::int64 bytesWritten = 0;

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        preset.writeTo (out);
        out.flush();

        if (out.getStatus().failed())
            return false;

        bytesWritten = out.getPosition();
    }

    // A short write (a full disk) leaves the stream's status untouched; the file's size tells.
    if (temporary.getFile().getSize() != bytesWritten)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
