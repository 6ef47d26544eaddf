#include "WavoloEQ/BuiltPluginLoader.h"
#include "WavoloEQ/WavoloEQProcessor.h"
#include "helpers/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The built plug-ins loaded through JUCE's own hosting code, as a host loads them.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int length = blockSize * 94; // about a second, in whole blocks

juce::AudioBuffer<float> noise()
{
    juce::AudioBuffer<float> input (2, length);
    juce::Random random (1234);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            input.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

    return input;
}

/** Runs `processor` over `input` in host blocks; returns the main output. */
juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input)
{
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> output (2, length);
    juce::AudioBuffer<float> buffer (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += blockSize)
    {
        buffer.clear();

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input, channel, start, blockSize);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, buffer, channel, 0, blockSize);
    }

    processor.releaseResources();
    return output;
}

/** The Turtle statements about one parameter of the built LV2 bundle, up to the full stop that
    ends them. */
juce::String lv2Description (const juce::String& id)
{
    const auto description = juce::File (WAVOLO_LV2_PATH).getChildFile ("dsp.ttl").loadFileAsString();
    const auto start = description.indexOf ("plug:" + id + "\n");
    return start < 0 ? juce::String() : description.substring (start, description.indexOf (start, " .\n"));
}

/** The (label, value) pairs of a parameter's LV2 scale points, in order. */
std::vector<std::pair<juce::String, float>> scalePoints (const juce::String& statements)
{
    std::vector<std::pair<juce::String, float>> points;
    const auto list = statements.fromFirstOccurrenceOf ("lv2:scalePoint", false, false);
    for (auto rest = list; rest.contains ("rdf:value");)
    {
        const auto label = rest.fromFirstOccurrenceOf ("rdfs:label \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        rest = rest.fromFirstOccurrenceOf ("rdf:value ", false, false);
        points.emplace_back (label, rest.upToFirstOccurrenceOf (" ", false, false).getFloatValue());
    }
    return points;
}

/** Level of a - b relative to b, in dB. */
double differenceDb (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    double difference = 0.0, signal = 0.0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
        {
            const double x = a.getSample (channel, i), y = b.getSample (channel, i);
            difference += (x - y) * (x - y);
            signal += y * y;
        }

    return difference == 0.0 ? -400.0 : 10.0 * std::log10 (difference / signal);
}

/** The preset name in the plug-in's own state inside a host's state: JUCE's VST3 host keeps it as
    the "IComponent" element, its LV2 host as the state string, both in base64. */
juce::String presetNameIn (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock pluginState;

    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
        pluginState.fromBase64Encoding (xml->getChildElementAllSubText ("IComponent", {}));
    else
        pluginState.fromBase64Encoding (hostState.toString().fromFirstOccurrenceOf (":StateString> \"", false, false).upToFirstOccurrenceOf ("\"", false, false));

    const auto state = juce::AudioProcessor::getXmlFromBinary (pluginState.getData(), static_cast<int> (pluginState.getSize()));
    return state != nullptr ? state->getStringAttribute ("PresetName") : juce::String();
}

class PluginHost : public ::testing::TestWithParam<const char*>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description)
    {
        juce::String error;
        auto instance = loader.instantiate (description, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    BuiltPluginLoader loader;
};
} // namespace

TEST_P (PluginHost, LoadsRendersLikeTheProcessorAndRestoresItsState)
{
    const auto description = loader.describe (GetParam());
    ASSERT_TRUE (description.fileOrIdentifier.isNotEmpty()) << "the " << GetParam() << " plug-in was not found";
    EXPECT_EQ (description.name, "KELMOR Wavolo EQ");
    EXPECT_FALSE (description.isInstrument);

    auto plugin = instantiate (description);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_GE (plugin->getTotalNumOutputChannels(), 2);
    ASSERT_EQ (plugin->getParameters().size() >= 27, true);

    const auto input = noise();
    WavoloEQProcessor reference;
    const auto expected = render (reference, input);
    const auto hosted = render (*plugin, input);
    const auto difference = differenceDb (hosted, expected);
    std::cout << GetParam() << " through JUCE's host vs the processor: " << difference << " dB\n";
    EXPECT_LT (difference, -60.0);

    // A state with a moved parameter, saved by one instance and restored into a fresh one. LV2
    // hands parameter changes to the plug-in with the next block, so one is rendered first.
    for (auto* parameter : plugin->getParameters())
        if (parameter->getName (100) == "High Gain")
            parameter->setValueNotifyingHost (0.2f);

    const auto fromSaved = render (*plugin, input);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    auto restored = instantiate (description);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto fromRestored = render (*restored, input);

    // Hosts learn restored values from the plug-in, for LV2 while it processes.
    for (auto* parameter : restored->getParameters())
    {
        if (parameter->getName (100) == "High Gain")
        {
            EXPECT_NEAR (parameter->getValue(), 0.2f, 1.0e-6f);
        }
    }

    EXPECT_LT (differenceDb (fromRestored, fromSaved), -100.0);
    EXPECT_GT (differenceDb (fromSaved, expected), -40.0) << "the moved parameter changes the sound";
}

TEST_P (PluginHost, ListsTheFactoryPresetsAsPrograms)
{
    auto plugin = instantiate (loader.describe (GetParam()));
    ASSERT_NE (plugin, nullptr);
    WavoloEQProcessor reference;
    ASSERT_EQ (plugin->getNumPrograms(), reference.getNumPrograms());

    // LV2 hosts list the presets in an order of their own.
    juce::StringArray listed, expected;

    for (int i = 0; i < reference.getNumPrograms(); ++i)
    {
        listed.add (plugin->getProgramName (i));
        expected.add (reference.getProgramName (i));
    }

    listed.sort (false);
    expected.sort (false);
    EXPECT_EQ (listed, expected);
    EXPECT_TRUE (listed.contains ("DEFAULT"));
    EXPECT_TRUE (listed.contains ("RADIO"));
}

// What a validator's state-restoration round does, many times over, while another thread processes
// audio as a host does: save the state, choose a random program, restore the saved state. Every
// parameter, the program and the preset's name must be the saved ones; the program and the name
// also once the plug-in's own message thread has had time to run.
TEST_P (PluginHost, RestoresItsStateOverAProgramChosenJustBeforeWhileAudioRuns)
{
    auto plugin = instantiate (loader.describe (GetParam()));
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);
    std::atomic<bool> running{true};

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), blockSize);
                           juce::MidiBuffer midi;
                           juce::Random random (8);

                           while (running)
                           {
                               for (int channel = 0; channel < 2; ++channel)
                                   for (int i = 0; i < blockSize; ++i)
                                       buffer.setSample (channel, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));

                               {
                                   // As a host's audio callback does: state restores wait for it.
                                   const juce::ScopedLock lock (plugin->getCallbackLock());
                                   plugin->processBlock (buffer, midi);
                               }

                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });

    const auto values = [&plugin]
    {
        std::vector<float> result;
        for (auto* parameter : plugin->getParameters())
            result.push_back (parameter->getValue());
        return result;
    };
    // Long enough for the plug-in's 60 Hz timer to run, and for the host to learn the values that
    // reach it from the blocks processed: its message loop runs, as a validator's does.
    const auto settle = []
    { MessageLoop::runFor (40); };
    const auto isVst3 = juce::String (GetParam()) == "VST3";
    juce::Random random (21);

    for (int round = 0; round < 40 && ! HasFailure(); ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        plugin->setCurrentProgram (random.nextInt (plugin->getNumPrograms()));
        settle();
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        ASSERT_TRUE (presetNameIn (saved).isNotEmpty());
        // JUCE's VST3 host learns the values of a program only through a message loop of its own;
        // a restore of the state on its own hands it the true ones.
        if (isVst3)
            plugin->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        const auto savedValues = values();
        const auto savedProgram = plugin->getCurrentProgram();

        plugin->setCurrentProgram (random.nextInt (plugin->getNumPrograms()));
        plugin->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

        // JUCE's VST3 host reads the values back as the restore returns, as a validator does; its
        // LV2 host learns them from the blocks processed after it.
        if (! isVst3)
            settle();

        const auto expectSavedValues = [&] (const char* when)
        {
            const auto restoredValues = values();

            for (size_t i = 0; i < savedValues.size(); ++i)
                EXPECT_NEAR (restoredValues[i], savedValues[i], 1.0e-6f) << plugin->getParameters()[static_cast<int> (i)]->getName (100) << " " << when;
        };
        expectSavedValues ("as the restore returns");

        // A program left pending would be loaded by the plug-in's own message thread by now, and
        // values the plug-in learnt of before the restore would have reached the host with the
        // blocks processed since.
        settle();
        expectSavedValues ("after blocks processed");

        // JUCE's LV2 host reports the program it chose last, not the plug-in's.
        if (isVst3)
        {
            EXPECT_EQ (plugin->getCurrentProgram(), savedProgram);
        }

        juce::MemoryBlock restored;
        plugin->getStateInformation (restored);
        EXPECT_EQ (presetNameIn (restored), presetNameIn (saved));
    }

    running = false;
    audio.join();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHost, ::testing::Values ("VST3", "LV2"));

TEST (PluginBundles, TheLv2ManifestNamesThePluginByItsAbsoluteUri)
{
    const auto manifest = juce::File (WAVOLO_LV2_PATH).getChildFile ("manifest.ttl").loadFileAsString();

    EXPECT_TRUE (manifest.contains ("<" WAVOLO_LV2_URI ">\n\ta lv2:Plugin")) << manifest;
    EXPECT_TRUE (juce::String (WAVOLO_LV2_URI).startsWith ("https://"));
}

// One version number: both bundles carry the project's version (LV2 as its minor and micro numbers
// and as the release's revision).
TEST (PluginBundles, CarryTheProjectVersion)
{
    BuiltPluginLoader loader;
    EXPECT_EQ (loader.describe ("VST3").version, WAVOLO_VERSION);

    const auto manifest = juce::File (WAVOLO_LV2_PATH).getChildFile ("dsp.ttl").loadFileAsString();
    const auto parts = juce::StringArray::fromTokens (WAVOLO_VERSION, ".", "");
    EXPECT_TRUE (manifest.contains ("lv2:minorVersion " + parts[1] + " ;")) << manifest;
    EXPECT_TRUE (manifest.contains ("lv2:microVersion " + parts[2] + " ;")) << manifest;
    EXPECT_TRUE (manifest.contains ("doap:revision \"" WAVOLO_VERSION "\"")) << manifest;
}

// LV2 hosts read the parameters' names and the names of the choices from the bundle's Turtle
// files: readable labels, and scale points whose values are in the parameters' own units.
TEST (PluginBundles, TheLv2DescriptionGivesReadableLabelsAndScalePoints)
{
    const auto lowCrossover = lv2Description ("EQLowFrequency");
    EXPECT_TRUE (lowCrossover.contains ("rdfs:label \"Low Crossover\"")) << lowCrossover;
    EXPECT_FALSE (lowCrossover.contains ("lv2:scalePoint")) << "a continuous parameter";

    const auto syncRate = lv2Description ("LFOASyncRate");
    EXPECT_TRUE (syncRate.contains ("rdfs:label \"LFO A Beat Rate\"")) << syncRate;
    EXPECT_TRUE (syncRate.contains ("lv2:integer"));
    const auto rates = scalePoints (syncRate);
    ASSERT_EQ (rates.size(), 18u) << syncRate;
    EXPECT_EQ (rates[4], std::make_pair (juce::String ("2bars"), 4.0f));
    EXPECT_EQ (rates[17], std::make_pair (juce::String ("1/32"), 17.0f));

    const std::pair<const char*, std::vector<std::pair<juce::String, float>>> choices[] = {
        {"LFOADestination", {{"None", 0.0f}, {"High Freq", 1.0f}, {"Low Freq", 2.0f}, {"High Gain", 3.0f}, {"Mid Gain", 4.0f}, {"Low Gain", 5.0f}, {"LFO B Rate", 6.0f}, {"LFO B Amount", 7.0f}}},
        {"EQOutputHigh", {{"Output 1", 0.0f}, {"Output 2", 1.0f}, {"Output 3", 2.0f}}},
        {"LFOBSyncMode", {{"Beat", 0.0f}, {"Free", 1.0f}}},
        {"LFOBType", {{"Sine", 0.0f}, {"Triangle", 1.0f}, {"Saw Up", 2.0f}, {"Saw Down", 3.0f}, {"Square", 4.0f}, {"Random", 5.0f}}},
        {"EQMuteMid", {{"Off", 0.0f}, {"On", 1.0f}}}};

    for (const auto& [id, expected] : choices)
        EXPECT_EQ (scalePoints (lv2Description (id)), expected) << id;
}

// VST3 hosts list the parameters by readable names, show the values as the editor names them and
// know the steps of the choices.
TEST (PluginBundles, TheVst3ShowsReadableNamesAndValueTexts)
{
    BuiltPluginLoader loader;
    juce::String error;
    auto plugin = loader.instantiate (loader.describe ("VST3"), sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* parameter : plugin->getParameters())
        byName[parameter->getName (100)] = parameter;

    struct Shown
    {
        const char* name;
        float normalised;
        const char* text;
        int steps;
    };
    const Shown shown[] = {
        {"Low Crossover", -1.0f, "250Hz", 0}, {"Mid Gain", -1.0f, "0dB", 0}, {"LFO A Beat Rate", 4.0f / 17.0f, "2bars", 18}, {"LFO A Target", 6.0f / 7.0f, "LFO B Rate", 8}, {"LFO B Target", 1.0f, "Low Gain", 6}, {"Mid Output Bus", 0.5f, "Output 2", 3}, {"LFO B Sync", 1.0f, "Free", 2}, {"LFO A Shape", 0.6f, "Saw Down", 6}, {"Low Mute", 1.0f, "On", 2}, {"LFO B Stereo Phase", -1.0f, "0\u00B0", 0}};

    for (const auto& [name, normalised, text, steps] : shown)
    {
        ASSERT_EQ (byName.count (name), 1u) << name;
        auto* parameter = byName[name];
        EXPECT_EQ (normalised < 0.0f ? parameter->getCurrentValueAsText() : parameter->getText (normalised, 100), juce::String::fromUTF8 (text)) << name;
        if (steps > 0)
        {
            EXPECT_EQ (parameter->getNumSteps(), steps) << name;
        }
    }
}

namespace
{
/** The plug-in's own state inside a state of JUCE's VST3 host (its "IComponent" element), and the
    host's state with another one put in its place. */
juce::MemoryBlock componentStateIn (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    component.fromBase64Encoding (xml->getChildElementAllSubText ("IComponent", {}));
    return component;
}

juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    auto* element = xml->getChildByName ("IComponent");
    element->deleteAllTextElements();
    element->addTextElement (component.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** Layout of the trailer that JUCE's VST3 wrapper appends to the plug-in's state: ... <private
    data> <its length, 8 bytes> "JUCEPrivateData". */
constexpr size_t markBytes = 15;

juce::uint64 privateDataLength (const juce::MemoryBlock& state)
{
    return juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (state.getData()) + state.getSize() - markBytes - 8);
}

juce::MemoryBlock withPrivateDataLength (juce::MemoryBlock state, juce::uint64 length)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    state.copyFrom (&littleEndian, static_cast<int> (state.getSize() - markBytes - 8), sizeof (littleEndian));
    return state;
}

/** The state with private data whose property count, read by JUCE's value tree reader, runs to two
    billion. */
juce::MemoryBlock withLoopingPrivateData (const juce::MemoryBlock& state)
{
    const auto processorBytes = state.getSize() - markBytes - 8 - privateDataLength (state);
    juce::MemoryOutputStream looping;
    looping.writeString ("JUCEPrivateData");
    looping.writeCompressedInt (0x7fffffff);

    juce::MemoryOutputStream out;
    out.write (state.getData(), processorBytes);
    out << looping.getMemoryBlock();
    out.writeInt64 (static_cast<juce::int64> (looping.getDataSize()));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

struct DamagedStateCase
{
    const char* name;
    std::function<juce::MemoryBlock (const juce::MemoryBlock&)> damage;
    bool restores; ///< whether the plug-in takes the saved values; otherwise it keeps its own
};

void PrintTo (const DamagedStateCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedVst3State : public ::testing::TestWithParam<DamagedStateCase>
{
protected:
    BuiltPluginLoader loader;
};
} // namespace

// A session whose saved VST3 state was damaged where JUCE's wrapper keeps its own data: the
// plug-in restores what it can read safely, or keeps its settings, and goes on processing.
TEST_P (DamagedVst3State, IsRestoredSafelyOrRefused)
{
    juce::String error;
    auto plugin = loader.instantiate (loader.describe ("VST3"), sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    const auto values = [&plugin]
    {
        std::vector<float> result;
        for (auto* parameter : plugin->getParameters())
            result.push_back (parameter->getValue());
        return result;
    };

    // JUCE's VST3 host learns a program's values only through a message loop of its own; a
    // restore of the state hands it the true ones.
    const auto choose = [&plugin, &values] (int program)
    {
        plugin->setCurrentProgram (program);
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        return std::pair (state, values());
    };
    const auto [saved, savedValues] = choose (3);
    const auto ownValues = choose (7).second;
    ASSERT_NE (savedValues, ownValues);

    const auto damaged = withComponentState (saved, GetParam().damage (componentStateIn (saved)));
    const auto start = std::chrono::steady_clock::now();
    plugin->setStateInformation (damaged.getData(), static_cast<int> (damaged.getSize()));
    // A restore takes milliseconds; JUCE's own reader of the looping data stalled for minutes.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (10)) << "the host's session load stalls";

    EXPECT_EQ (values(), GetParam().restores ? savedValues : ownValues);
    EXPECT_GT (differenceDb (render (*plugin, noise()), noise()), -400.0) << "still processes";
}

INSTANTIATE_TEST_SUITE_P (
    Damages, DamagedVst3State,
    ::testing::Values (
        DamagedStateCase{"LengthNegative", [] (const auto& state)
                         { return withPrivateDataLength (state, static_cast<juce::uint64> (-8)); },
                         false},
        DamagedStateCase{"LengthPastTheStart", [] (const auto& state)
                         { return withPrivateDataLength (state, state.getSize()); },
                         false},
        DamagedStateCase{"LengthHuge", [] (const auto& state)
                         { return withPrivateDataLength (state, juce::uint64{1} << 62); },
                         false},
        DamagedStateCase{"LoopingPrivateData", withLoopingPrivateData, true},
        DamagedStateCase{"Intact", [] (const auto& state)
                         { return state; },
                         true}),
    [] (const auto& info)
    { return std::string (info.param.name); });
