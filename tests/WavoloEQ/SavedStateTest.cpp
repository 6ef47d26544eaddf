#include "JUCEui/Preset/ResourcesManager.h"
#include "helpers/TestDataRoot.h"
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace ProcessorHarness;

// Projects and presets saved by users of this version must keep loading as they were saved. Each
// fixture in SavedStates (a host state blob, *.state, or a user preset file, *.eq3prs) was written
// by this version; the *.values file beside it lists what it must restore: every parameter's value
// in its own units ("ID VALUE") and, for a state blob, the preset name and modified flag.
// "Decimal Comma.eq3prs" is "My Wobble.eq3prs" as earlier versions saved it under a decimal-comma
// locale ("94,9745"), which must load the values the user saved.
namespace
{
const juce::File fixtures (WAVOLO_SAVED_STATES_DIR);

struct Expected
{
    std::map<juce::String, float> values;
    juce::String preset;
    bool modified = false;
};

Expected readExpected (const juce::File& file)
{
    Expected expected;
    for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
    {
        const auto key = line.upToFirstOccurrenceOf (" ", false, false);
        const auto value = line.fromFirstOccurrenceOf (" ", false, false).trim();
        if (key == "preset")
            expected.preset = value;
        else if (key == "modified")
            expected.modified = value == "1";
        else if (key.isNotEmpty())
            expected.values[key] = value.getFloatValue();
    }
    return expected;
}

void expectValues (WavoloEQProcessor& processor, const Expected& expected, const juce::String& fixture)
{
    EXPECT_EQ (static_cast<int> (expected.values.size()), static_cast<juce::AudioProcessor&> (processor).getParameters().size()) << fixture << " lists every parameter";
    for (const auto& [id, value] : expected.values)
    {
        const auto* current = processor.getValueTreeState().getRawParameterValue (id);
        ASSERT_NE (current, nullptr) << fixture << ": " << id;
        EXPECT_NEAR (current->load(), value, 1.0e-5f * std::max (1.0f, std::abs (value))) << fixture << ": " << id;
    }
}

juce::Array<juce::File> fixturesMatching (const char* pattern)
{
    auto files = fixtures.findChildFiles (juce::File::findFiles, false, pattern);
    files.sort();
    return files;
}
} // namespace

TEST (SavedState, StateBlobsOfThisVersionRestoreTheirValues)
{
    const auto blobs = fixturesMatching ("*.state");
    ASSERT_GE (blobs.size(), 3);
    for (const auto& blob : blobs)
    {
        juce::MemoryBlock data;
        ASSERT_TRUE (blob.loadFileAsData (data)) << blob.getFullPathName();
        const auto expected = readExpected (blob.withFileExtension ("values"));

        auto processor = makeProcessor (Layout::stereo);
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));

        expectValues (*processor, expected, blob.getFileName());
        EXPECT_EQ (processor->getPresetManager()->getLoadedPresetName(), expected.preset) << blob.getFileName();
        EXPECT_EQ (processor->getPresetManager()->modified.load(), expected.modified) << blob.getFileName();
    }
}

TEST (SavedState, UserPresetFilesOfThisVersionLoadTheirValues)
{
    TestDataRoot::clear();
    const auto presets = fixturesMatching ("*.eq3prs");
    ASSERT_GE (presets.size(), 2);
    const auto userPresets = ResourcesManager::getUserDirectory ("Presets");
    for (const auto& preset : presets)
        ASSERT_TRUE (preset.copyFileTo (userPresets.getChildFile (preset.getFileName())));

    auto processor = makeProcessor (Layout::stereo);
    for (const auto& preset : presets)
    {
        ASSERT_TRUE (processor->getPresetManager()->setPreset (preset.getFileNameWithoutExtension(), true)) << preset.getFileName();
        expectValues (*processor, readExpected (preset.withFileExtension ("values")), preset.getFileName());
    }
    TestDataRoot::clear();
}
