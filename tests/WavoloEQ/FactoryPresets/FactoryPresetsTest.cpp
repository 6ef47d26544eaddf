/*
 * Loads the embedded factory archive through a PresetManager that drives a
 * FakePresetManagerDelegate over an EQ3ParameterList, and checks the archive from several sides.
 * The checks cover its folder entries and preset count, categories against the design's
 * vocabulary, each loaded value against its parameter's range, the keys every file names, and
 * coverage of LFO shapes, modes, destinations, routing and mutes. SetUp builds a fresh manager for
 * each test and keeps only presets of type factoryArchive. Values are read back from the delegate
 * after setPreset.
 */
#include "JUCEui/Preset/PresetManager.h"

#include "AudioStuff/Common/Parameters/ModulationDestinationGroup.h"
#include "FactoryPresetsData.h"
#include "JUCEui/Preset/PresetParser.h"
#include "WavoloEQ/EQ3ParameterList.h"
#include "WavoloEQ/WavoloEQDesign.h"
#include "helpers/FakePresetManagerDelegate.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

/** The embedded factory archive: its 39 presets load, stay inside the parameter table and are
    distinct, and each is tagged with one to three categories of the product's vocabulary. */
class FactoryPresetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the data root keeps user presets and favourites left by earlier tests out of
        // this manager.
        TestDataRoot::clear();
        manager = std::make_unique<PresetManager> ("eq3prs", PresetManager::PresetsBinData{FactoryPresetsData::FactoryPresets_zip, FactoryPresetsData::FactoryPresets_zipSize},
                                                   "Default", std::make_unique<PresetParser>());
        // The delegate needs the manager pointer before init, which calls back into it.
        delegate.manager = manager.get();
        manager->init (&delegate, nullptr, delegate.makeDefaultState());

        for (const auto& preset : manager->getPresets())
            if (preset->type == Preset::factoryArchive)
                factory.push_back (preset.get());
    }

    // parameters must be declared before delegate, because members are constructed in declaration
    // order and delegate binds to parameters.
    EQ3ParameterList parameters;
    FakePresetManagerDelegate delegate{parameters};
    std::unique_ptr<PresetManager> manager;
    std::vector<Preset*> factory;
};

TEST_F (FactoryPresetsTest, ArchiveHoldsThirtyNineNamedPresetsInTheFactoryFolder)
{
    // The MemoryInputStream points at the embedded bytes without copying them, and the ZipFile
    // takes ownership of the stream and deletes it.
    juce::ZipFile archive (new juce::MemoryInputStream (FactoryPresetsData::FactoryPresets_zip, static_cast<size_t> (FactoryPresetsData::FactoryPresets_zipSize), false), true);
    ASSERT_GE (archive.getNumEntries(), 2);
    // The archive's first two entries are the folder entries, before any preset file.
    EXPECT_EQ (archive.getEntry (0)->filename, "Presets/");
    EXPECT_EQ (archive.getEntry (1)->filename, "Presets/Factory/");

    ASSERT_EQ (factory.size(), 39u);
    std::set<juce::String> names;

    for (auto* preset : factory)
    {
        EXPECT_EQ (preset->directory->name, "FACTORY");
        names.insert (preset->name);
    }

    // A set of 39 names out of 39 presets means no two presets share a name.
    EXPECT_EQ (names.size(), 39u);
    EXPECT_EQ (names.count ("RADIO"), 1u);
}

TEST_F (FactoryPresetsTest, EachHasOneToThreeCategoriesFromTheVocabularyTheBrowserOffers)
{
    const auto offered = WavoloEQDesign().getCategories();
    const std::set<juce::String> vocabulary (offered.begin(), offered.end());
    EXPECT_EQ (vocabulary, (std::set<juce::String>{"ambient", "bass", "creative", "drums", "lo-fi", "mixing", "rhythmic", "stereo", "utility", "vocal"}));
    EXPECT_FALSE (WavoloEQDesign().showPresetPackInfo());
    std::set<juce::String> used;

    for (auto* preset : factory)
    {
        // Collects every category used, so the final check can show that the vocabulary has no
        // unused word.
        used.insert (preset->categories.begin(), preset->categories.end());
        EXPECT_GE (preset->categories.size(), 1u) << preset->name;
        EXPECT_LE (preset->categories.size(), 3u) << preset->name;

        for (const auto& category : preset->categories)
            EXPECT_EQ (vocabulary.count (category), 1u) << preset->name << ": " << category;
    }

    EXPECT_EQ (used, vocabulary) << "every category offered is used";
}

TEST_F (FactoryPresetsTest, EveryPresetLoadsWithEveryValueInsideTheParameterTable)
{
    std::set<juce::String> distinctStates;

    for (auto* preset : factory)
    {
        // A preset that fails to load stops the test, since every value read after it would be
        // stale.
        ASSERT_TRUE (manager->setPreset (preset)) << preset->name;

        for (const auto* parameter : parameters.getDSPParameters())
        {
            const auto value = static_cast<float> (delegate.getValue (parameter->name));
            EXPECT_GE (value, parameter->min) << preset->name << " " << parameter->name;
            EXPECT_LE (value, parameter->max) << preset->name << " " << parameter->name;

            // Integer and on/off parameters must hold whole numbers. For example, a destination of
            // 2.5 would fail here.
            if (parameter->unit == ParameterUnit::Integer || parameter->unit == ParameterUnit::OnOff)
            {
                EXPECT_EQ (value, std::round (value)) << preset->name << " " << parameter->name;
            }
        }

        // Serialising the whole state lets the set detect two presets that load identically.
        distinctStates.insert (delegate.currentState.toXmlString());
    }

    EXPECT_EQ (distinctStates.size(), factory.size());
}

TEST_F (FactoryPresetsTest, EveryFileNamesEveryParameterAndNothingElse)
{
    juce::ZipFile archive (new juce::MemoryInputStream (FactoryPresetsData::FactoryPresets_zip, static_cast<size_t> (FactoryPresetsData::FactoryPresets_zipSize), false), true);

    // The meters are not DSP parameters, so each file must hold exactly the DSP names plus
    // "Categories".
    std::set<juce::String> expected{"Categories"};

    for (const auto* parameter : parameters.getDSPParameters())
        expected.insert (parameter->name);

    for (auto* preset : factory)
    {
        // A preset's index is its entry number in the zip, so this reopens the preset's own file.
        const std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (preset->index));
        const auto xml = juce::parseXML (stream->readEntireStreamAsString());
        ASSERT_NE (xml, nullptr) << preset->name;
        std::set<juce::String> keys;

        for (auto* element : xml->getFirstChildElement()->getChildWithTagNameIterator ("key"))
            keys.insert (element->getAllSubText());

        // Comparing sets catches both missing and extra keys, though a duplicated key collapses
        // into one.
        EXPECT_EQ (keys, expected) << preset->name;
    }
}

TEST_F (FactoryPresetsTest, TogetherTheyShowEveryShapeRateModeDestinationRoutingAndMute)
{
    std::set<std::pair<juce::String, int>> seen;
    const juce::StringArray lfos{"LFOA", "LFOB"};

    for (auto* preset : factory)
    {
        manager->setPreset (preset);

        for (const auto& lfo : lfos)
        {
            // An LFO at zero amount has no audible effect, so its settings count toward no
            // coverage.
            if (delegate.getValue (lfo + "Amount") <= 0.0)
                continue;

            // Sync mode 0 is synced, and 1 is free.
            const auto synced = delegate.getValue (lfo + "SyncMode") == 0.0;
            seen.insert ({"shape", static_cast<int> (delegate.getValue (lfo + "Type"))});
            seen.insert ({"synced", synced ? 1 : 0});
            seen.insert ({lfo + "Destination", static_cast<int> (delegate.getValue (lfo + "Destination"))});
            seen.insert ({"offset", delegate.getValue (lfo + "Offset") != 0.0 ? 1 : 0});
            seen.insert ({"phase", delegate.getValue (lfo + "Phase") != 0.0 ? 1 : 0});
        }

        for (const auto* band : {"Low", "Mid", "High"})
        {
            seen.insert ({"output", static_cast<int> (delegate.getValue (juce::String ("EQOutput") + band))});
            seen.insert ({"mute", static_cast<int> (delegate.getValue (juce::String ("EQMute") + band))});
        }
    }

    // The six shapes are values 0 to 5, and each must appear on some active LFO.
    for (int shape = 0; shape < 6; ++shape)
        EXPECT_EQ (seen.count ({"shape", shape}), 1u) << shape;

    // Destination 0 (none) is left out. LFO A must reach each of 1 to 7, and LFO B each of 1 to 5.
    for (int destination = 1; destination < 8; ++destination)
        EXPECT_EQ (seen.count ({"LFOADestination", destination}), 1u) << destination;

    for (int destination = 1; destination < 6; ++destination)
        EXPECT_EQ (seen.count ({"LFOBDestination", destination}), 1u) << destination;

    // Both sync modes must occur, along with a nonzero offset and phase, output buses 2 and 3
    // (values 1 and 2) and at least one muted band.
    for (const auto& [kind, value] : std::vector<std::pair<juce::String, int>>{{"synced", 0}, {"synced", 1}, {"offset", 1}, {"phase", 1}, {"output", 1}, {"output", 2}, {"mute", 1}})
        EXPECT_EQ (seen.count ({kind, value}), 1u) << kind << " " << value;
}
