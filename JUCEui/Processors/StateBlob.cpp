#include "JUCEui/Processors/StateBlob.h"

#include "JUCEui/Input/InputLimits.h"
#include "JUCEui/Preset/ParameterTree.h"
#include "JUCEui/Preset/XmlInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <charconv>
#include <cmath>
#include <string>

namespace
{
const juce::Identifier presetNameProperty{"PresetName"};
const juce::Identifier modifiedProperty{"HasPresetBeenModified"};
const juce::Identifier editorWidthProperty{"EditorWidth"};
const juce::Identifier editorHeightProperty{"EditorHeight"};
constexpr juce::uint32 magicXmlNumber = 0x21324356;

/** The XML of a blob in JUCE's binary XML wrapping, with the text checked before it is parsed;
    nothing for a blob cut short (the length in its header says whether the text is complete, and
    JUCE's parser accepts some cut-off documents), text that is not valid UTF-8 (JUCE's strings
    would read past its end) or text longer than the limit for state blobs. */
std::unique_ptr<juce::XmlElement> xmlFromBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= StateBlob::headerBytes || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return nullptr;

    const auto declaredLength = static_cast<juce::int64> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (declaredLength <= 0 || declaredLength > sizeInBytes - StateBlob::headerBytes || declaredLength > InputLimits::stateBlobBytes)
        return nullptr;

    const auto length = static_cast<int> (declaredLength);
    const auto* text = static_cast<const char*> (data) + StateBlob::headerBytes;

    if (! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return juce::parseXML (XmlInput::checked (juce::String::fromUTF8 (text, length)));
}
} // namespace

std::optional<double> StateBlob::parseNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const auto* end = utf8.data() + utf8.size();
    double number = 0.0;
    const auto [last, error] = std::from_chars (utf8.data(), end, number);

    if (utf8.empty() || error != std::errc() || last != end || ! std::isfinite (number))
        return std::nullopt;

    return number;
}

std::optional<StateBlob> StateBlob::read (const void* data, int sizeInBytes)
{
    auto xml = xmlFromBlob (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (ParameterTree::rootType.toString()))
        return std::nullopt;

    StateBlob blob;

    // The first "PARAM" of an identifier decides, whether its value is a number or not: a later
    // one is a damaged blob's repetition.
    juce::StringArray seen;

    for (const auto* child : xml->getChildWithTagNameIterator (ParameterTree::parameterType.toString()))
    {
        const auto id = child->getStringAttribute (ParameterTree::idProperty);

        if (seen.contains (id))
            continue;

        seen.add (id);

        if (const auto number = parseNumber (child->getStringAttribute (ParameterTree::valueProperty)))
            blob.values[id] = *number;
    }

    const auto name = xml->getStringAttribute (presetNameProperty);
    blob.presetName = name.getNumBytesAsUTF8() <= static_cast<size_t> (longestPresetNameBytes) ? name : juce::String();
    blob.presetWasModified = xml->getBoolAttribute (modifiedProperty, false);

    if (xml->hasAttribute (editorWidthProperty.toString()) && xml->hasAttribute (editorHeightProperty.toString()))
        blob.editorSize = EditorSize{xml->getIntAttribute (editorWidthProperty), xml->getIntAttribute (editorHeightProperty)};

    blob.xml = std::move (xml);
    return blob;
}

juce::MemoryBlock StateBlob::write (const juce::ValueTree& parameterTree, const std::function<void (juce::ValueTree&)>& addExtras) const
{
    juce::ValueTree core (ParameterTree::rootType);

    for (const auto& child : parameterTree)
        if (child.hasType (ParameterTree::parameterType))
            core.appendChild (ParameterTree::makeParameter (child[ParameterTree::idProperty], child[ParameterTree::valueProperty]), nullptr);

    core.setProperty (presetNameProperty, presetName, nullptr);
    core.setProperty (modifiedProperty, presetWasModified, nullptr);

    if (editorSize)
    {
        core.setProperty (editorWidthProperty, editorSize->width, nullptr);
        core.setProperty (editorHeightProperty, editorSize->height, nullptr);
    }

    const auto toBlob = [] (const juce::ValueTree& state)
    {
        juce::MemoryBlock blob;

        if (const auto xml = state.createXml())
            juce::AudioProcessor::copyXmlToBinary (*xml, blob);

        return blob;
    };

    auto withExtras = core.createCopy();

    if (addExtras)
        addExtras (withExtras);

    auto blob = toBlob (withExtras);

    if (static_cast<juce::int64> (blob.getSize()) > largestBytes)
        blob = toBlob (core);

    return blob;
}
