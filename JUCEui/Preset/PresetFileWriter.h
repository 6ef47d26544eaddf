#pragma once

#include "JUCEui/Files/AtomicFileWriter.h"

#include <juce_core/juce_core.h>

/** Writes preset files so that a crash or a full disk never leaves a truncated one, and a preset
    that someone else wrote is replaced only as the caller's policy allows. */
class PresetFileWriter
{
public:
    /** Writes `preset` as an XML document (UTF-8 declaration, indented, CR LF line ends) to
        `target` through AtomicFileWriter under `policy` (`expected`: the file replaceIfUnchanged
        may replace). `target` is left as it was unless the outcome is `written`. */
    static AtomicFileWriter::Outcome write (const juce::XmlElement& preset,
                                            const juce::File& target,
                                            AtomicFileWriter::Policy policy,
                                            const std::optional<FileVersion>& expected = std::nullopt);
};
