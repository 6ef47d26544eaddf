#pragma once

#include <juce_core/juce_core.h>

/** Writes preset files so that a crash or a full disk never leaves a truncated one. */
class PresetFileWriter
{
public:
    /** Writes `preset` as an XML document (UTF-8 declaration, indented, CR LF line ends) to a hidden
        temporary file beside `target`, flushes it and renames it over `target`. Returns false, and
        leaves `target` as it was, when any step fails. */
    static bool writeAtomically (const juce::XmlElement& preset, const juce::File& target);
};
