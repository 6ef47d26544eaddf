#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** Builds small zip archives for tests. */
namespace TestZip
{
/** A zip archive holding one entry per (path in the archive, content) pair, in order. */
juce::MemoryBlock make (const std::vector<std::pair<juce::String, juce::String>>& entries);
} // namespace TestZip
