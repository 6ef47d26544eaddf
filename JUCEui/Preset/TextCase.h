#pragma once

#include <juce_core/juce_core.h>

/** Letter case of the names the interface shows in capitals (presets, folders, categories). */
namespace TextCase
{
/** `text` in capitals by Unicode's simple case mapping, the same in every process whatever its
    locale: "Grüße" gives "GRÜßE" (ß has no single capital and stays), "ça" gives "ÇA". juce::String's
    own upper-casing follows the process's locale, which a host may or may not have set. Any thread. */
juce::String toUpperCase (const juce::String& text);
} // namespace TextCase
