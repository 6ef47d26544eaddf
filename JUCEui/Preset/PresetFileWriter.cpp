/*
 * Serialises the preset XML into memory first, then hands the whole byte block to
 * AtomicFileWriter, so the target is not touched until the text is complete.
 */
#include "JUCEui/Preset/PresetFileWriter.h"

AtomicFileWriter::Outcome PresetFileWriter::write (const juce::XmlElement& preset,
                                                   const juce::File& target,
                                                   AtomicFileWriter::Policy policy,
                                                   const std::optional<FileVersion>& expected)
{
    juce::MemoryOutputStream text;
    preset.writeTo (text);
    return AtomicFileWriter::write (text.getMemoryBlock(), target, policy, expected);
}
