#pragma once

#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Processors/EditorSize.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

/** The state blob a host stores with its project: the parameter tree as one line of XML in JUCE's
    binary XML wrapping (magic number, text length, text, a zero byte).

        <Parameters PresetName="..." HasPresetBeenModified="0|1" [EditorWidth="w" EditorHeight="h"]>
          <PARAM id="..." value="..."/> ...
        </Parameters>

    read() takes a blob from outside and keeps only what the processor restores; write() writes
    only those items, so a blob written is never larger than read() accepts. Any thread. */
class StateBlob
{
public:
    /** Bytes of the binary XML header: magic number and text length. */
    static constexpr int headerBytes = 8;

    /** Largest blob read() takes and write() makes: the text, its header and a terminating zero. */
    static constexpr juce::int64 largestBytes = InputLimits::stateBlobBytes + headerBytes + 1;

    /** Longest preset name a blob carries, in UTF-8 bytes: a preset's name is a file name. */
    static constexpr int longestPresetNameBytes = 255;

    /** Parameter values by identifier, in parameter units: the "value" of the first "PARAM"
        element of each identifier, when that is a finite decimal number ("-12.5", "1e3"). */
    std::map<juce::String, double> values;

    /** The loaded preset's name; empty when the blob names none or a name no preset can have. */
    juce::String presetName;

    /** Whether parameters changed since that preset was loaded. */
    bool presetWasModified = false;

    /** The editor's size in pixels, when the blob holds one. */
    std::optional<EditorSize> editorSize;

    /** The checked document, for the preset manager's extra-state hook. */
    std::unique_ptr<juce::XmlElement> xml;

    /** The blob's contents, or nothing when it is not a complete state blob of at most
        InputLimits::stateBlobBytes of text whose root is "Parameters" (see XmlInput for the
        documents refused before they are parsed). */
    static std::optional<StateBlob> read (const void* data, int sizeInBytes);

    /** Writes the parameter tree's "PARAM" children and this blob's name, flag and editor size
        (values are not read here: the tree holds them). `addExtras` may add to the tree before it
        is written (the preset manager's hook); when the text would then be longer than read()
        accepts, the blob is written without the extras. */
    juce::MemoryBlock write (const juce::ValueTree& parameterTree, const std::function<void (juce::ValueTree&)>& addExtras) const;

    /** The finite decimal number that `text` is, all of it; nothing for any other text ("loud",
        "", "1k", "nan", " 5"). */
    static std::optional<double> parseNumber (const juce::String& text);
};
