#include "JUCEui/Preset/PresetManager.h"
#include "JUCEui/Processors/AppProperties.h"
#include "helpers/TestDataRoot.h"
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace ProcessorHarness;

// The test programs take the locale from the environment, as GTK hosts do, and
// scripts/locale-tests.sh runs this again under de_DE.UTF-8 (decimal comma) and tr_TR.UTF-8: files
// must be, byte for byte, what the "C" locale writes (LocaleFiles/, written under "C"), and read
// back the same.
namespace
{
const juce::File expectedFiles (WAVOLO_LOCALE_FILES_DIR);

/** The bytes of a file, as a string so that a difference shows where it is. */
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return {static_cast<const char*> (bytes.getData()), bytes.getSize()};
}

Preset* findPreset (PresetManager& manager, const juce::String& name, Preset::Type type)
{
    for (const auto& preset : manager.getPresets())
        if (preset->name == name && preset->type == type)
            return preset.get();
    return nullptr;
}

std::map<juce::String, float> valuesOf (WavoloEQProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* parameter : static_cast<juce::AudioProcessor&> (processor).getParameters())
        if (const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = processor.getValueTreeState().getRawParameterValue (ranged->getParameterID())->load();
    return values;
}
} // namespace

TEST (LocaleIndependentFiles, APresetAndTheSettingsFileAreTheBytesOfTheCLocaleAndReadBackTheSame)
{
    TestDataRoot::clear();
    std::map<juce::String, float> saved;
    juce::File presetFile;
    {
        auto processor = makeProcessor (Layout::stereo);
        const std::pair<const char*, float> fractions[] = {
            {"EQLowFrequency", 1176.4565f}, {"EQHighFrequency", 5012.5f}, {"EQGainLow", -3.5f}, {"EQGainHigh", 0.75f}, {"LFOAFreeRate", 0.025f}, {"LFOBPhase", -12.5f}};
        for (const auto& [id, value] : fractions)
            setParameter (*processor, id, value);
        saved = valuesOf (*processor);

        auto& manager = *processor->getPresetManager();
        ASSERT_TRUE (manager.savePresetAs ("Fractions", {"Lo-Fi", "BASS"}));
        presetFile = manager.getLoadedPreset()->file;
        for (auto* preset : {findPreset (manager, "FRACTIONS", Preset::userFile), findPreset (manager, "TELEPHONE", Preset::factoryArchive)})
        {
            ASSERT_NE (preset, nullptr);
            preset->setIsFavorite (true);
            EXPECT_TRUE (manager.storeFavourite (preset).isEmpty());
        }
    }

    EXPECT_EQ (bytesOf (presetFile), bytesOf (expectedFiles.getChildFile ("Fractions.eq3prs")));
    EXPECT_EQ (bytesOf (AppProperties (AppProperties::Access::readOnly).getFile()), bytesOf (expectedFiles.getChildFile ("KELMOR Wavolo EQ.settings")));

    auto processor = makeProcessor (Layout::stereo);
    ASSERT_TRUE (processor->getPresetManager()->setPreset ("FRACTIONS", true));
    EXPECT_EQ (valuesOf (*processor), saved);
    TestDataRoot::clear();
}
