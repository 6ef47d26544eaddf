#pragma once

#include <juce_core/juce_core.h>

/** The limits on data that comes from outside the program: files and host state blobs are refused
    past them, before they are read or parsed, so that no file can exhaust memory, hang a reader or
    overflow the stack of JUCE's recursive XML and JSON parsers. */
namespace InputLimits
{
/** Deepest nesting of XML elements, or of JSON arrays and objects. The product's own documents
    nest four levels deep. */
constexpr int nestingDepth = 64;

/** Preset files and pack descriptions; a preset of this product is about 2 KiB. */
constexpr juce::int64 presetFileBytes = juce::int64{1} << 20;

/** Pack pictures. */
constexpr juce::int64 imageFileBytes = juce::int64{16} << 20;

/** The settings file, and the favourites text it unpacks to. */
constexpr juce::int64 settingsFileBytes = juce::int64{1} << 20;

/** A host state blob's XML text; the product's state is about 3 KiB. */
constexpr juce::int64 stateBlobBytes = juce::int64{4} << 20;

/** wavolo-render's automation files: about a million events. */
constexpr juce::int64 automationFileBytes = juce::int64{64} << 20;
} // namespace InputLimits
