/*
 * Checks the processor as a host sees it: the parameter list and its ranges, value texts, buses
 * and name, the saved preset state, when the preset list is sorted, allocation-free processing,
 * and host programs. Each test builds its own processor. The helpers read a parameter's kind from
 * its JUCE class and range curve, read one attribute from the saved state's XML, and supply a
 * playing transport so that processing runs with a tempo and position. The program test writes a
 * user preset under the test data root before it constructs the processor, so the processor is
 * built with that preset present.
 */
#include "WavoloEQ/WavoloEQProcessor.h"
#include "JUCEui/Preset/TextRules.h"
#include "helpers/ScopedAllocationCounter.h"
#include "helpers/TestDataRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <tuple>

namespace
{
// The category a host parameter is expected to have: MappedFloat is a float whose range is curved,
// and Float is a float whose range is linear.
enum class Kind
{
    Float,
    MappedFloat,
    Int,
    Bool
};

// One expected row, compared by index against getParameters(): the id, the display name, the kind,
// both range ends and the default.
struct HostParameter
{
    const char* id;
    const char* name;
    Kind kind;
    float min, max, defaultValue;
};

// The kernel's list order: indices 0-10, then each LFO's amount, destination, free rate, sync
// rate, sync mode, offset, phase and type.
const HostParameter expectedParameters[] = {
    {"EQLowFrequency", "Low Crossover", Kind::MappedFloat, 50.0f, 18000.0f, 250.0f},
    {"EQHighFrequency", "High Crossover", Kind::MappedFloat, 50.0f, 18000.0f, 2500.0f},
    {"EQGainLow", "Low Gain", Kind::MappedFloat, -60.0f, 24.0f, 0.0f},
    {"EQGainMid", "Mid Gain", Kind::MappedFloat, -60.0f, 24.0f, 0.0f},
    {"EQGainHigh", "High Gain", Kind::MappedFloat, -60.0f, 24.0f, 0.0f},
    {"EQOutputLow", "Low Output Bus", Kind::Int, 0.0f, 2.0f, 0.0f},
    {"EQOutputMid", "Mid Output Bus", Kind::Int, 0.0f, 2.0f, 0.0f},
    {"EQOutputHigh", "High Output Bus", Kind::Int, 0.0f, 2.0f, 0.0f},
    {"EQMuteLow", "Low Mute", Kind::Bool, 0.0f, 1.0f, 0.0f},
    {"EQMuteMid", "Mid Mute", Kind::Bool, 0.0f, 1.0f, 0.0f},
    {"EQMuteHigh", "High Mute", Kind::Bool, 0.0f, 1.0f, 0.0f},
    {"LFOAAmount", "LFO A Amount", Kind::Float, 0.0f, 100.0f, 0.0f},
    {"LFOADestination", "LFO A Target", Kind::Int, 0.0f, 7.0f, 0.0f},
    {"LFOAFreeRate", "LFO A Rate", Kind::MappedFloat, 0.025f, 10.0f, 1.0f},
    {"LFOASyncRate", "LFO A Beat Rate", Kind::Int, 0.0f, 17.0f, 4.0f},
    {"LFOASyncMode", "LFO A Sync", Kind::Int, 0.0f, 1.0f, 0.0f},
    {"LFOAOffset", "LFO A Offset", Kind::Float, 0.0f, 100.0f, 0.0f},
    {"LFOAPhase", "LFO A Stereo Phase", Kind::Float, -180.0f, 180.0f, 0.0f},
    {"LFOAType", "LFO A Shape", Kind::Int, 0.0f, 5.0f, 0.0f},
    {"LFOBAmount", "LFO B Amount", Kind::Float, 0.0f, 100.0f, 0.0f},
    {"LFOBDestination", "LFO B Target", Kind::Int, 0.0f, 5.0f, 0.0f},
    {"LFOBFreeRate", "LFO B Rate", Kind::MappedFloat, 0.025f, 10.0f, 1.0f},
    {"LFOBSyncRate", "LFO B Beat Rate", Kind::Int, 0.0f, 17.0f, 4.0f},
    {"LFOBSyncMode", "LFO B Sync", Kind::Int, 0.0f, 1.0f, 0.0f},
    {"LFOBOffset", "LFO B Offset", Kind::Float, 0.0f, 100.0f, 0.0f},
    {"LFOBPhase", "LFO B Stereo Phase", Kind::Float, -180.0f, 180.0f, 0.0f},
    {"LFOBType", "LFO B Shape", Kind::Int, 0.0f, 5.0f, 0.0f},
};

// Int and Bool are recognised by their dynamic type before the float cast. For the Low Gain row, a
// linear -60 to 24 range maps 0.5 to -18, exactly its middle, which would read as Float. Reading
// as MappedFloat therefore needs its curve to move 0.5 more than 0.084 away from -18, which is
// 0.1% of the 84 span.
Kind kindOf (juce::AudioProcessorParameter* parameter)
{
    if (dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr)
        return Kind::Int;

    if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        return Kind::Bool;

    // Every curve of the product bends the range: its middle is not the linear one.
    auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter);
    const auto& range = floatParameter->range;
    const auto linearMiddle = (range.start + range.end) / 2.0f;
    return std::abs (range.convertFrom0to1 (0.5f) - linearMiddle) > 1.0e-3f * (range.end - range.start) ? Kind::MappedFloat : Kind::Float;
}

// Serialises the whole state and parses it again on each call, so each read shows the parameters
// at that moment. The parsed XML is dereferenced directly, so the state must be XML.
juce::String stateAttribute (juce::AudioProcessor& processor, const char* name)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()))->getStringAttribute (name);
}

/** A host transport: playing at 120 beats per minute. */
struct PlayingHead : juce::AudioPlayHead
{
    // Derives the ppq position from the sample count: at 48 kHz and 120 bpm there are 2 beats per
    // second. After 8 blocks of 512 samples, 4096/48000*2 gives about 0.1707.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (120.0);
        position.setTimeInSamples (samples);
        position.setPpqPosition (static_cast<double> (samples) / 48000.0 * 2.0);
        position.setIsPlaying (true);
        return position;
    }

    // The test advances this before each block so that the transport moves.
    juce::int64 samples = 0;
};
} // namespace

// Every check runs per index, and SCOPED_TRACE names the failing id.
TEST (WavoloEQProcessor, PublishesThe27ParametersInListOrder)
{
    WavoloEQProcessor processor;
    const auto& parameters = static_cast<juce::AudioProcessor&> (processor).getParameters();
    ASSERT_EQ (parameters.size(), 27);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (expected.id);

        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (kindOf (parameter), expected.kind);
        EXPECT_FLOAT_EQ (parameter->getNormalisableRange().start, expected.min);
        EXPECT_FLOAT_EQ (parameter->getNormalisableRange().end, expected.max);
        // The default as it reaches the tree, through the normalised mapping: exactly.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->convertTo0to1 (expected.defaultValue)), expected.defaultValue);
        // Nothing has been set yet, so the tree's raw value must equal the default exactly.
        EXPECT_EQ (processor.getValueTreeState().getRawParameterValue (expected.id)->load(), expected.defaultValue);

        if (expected.kind == Kind::MappedFloat)
        {
            // Arbitrary normalised values must round-trip within 1e-6, which shows the range snaps
            // to no interval.
            for (const auto normalised : {0.0123f, 0.4567f, 0.98765f})
                EXPECT_NEAR (parameter->convertTo0to1 (parameter->convertFrom0to1 (normalised)), normalised, 1.0e-6f) << "no grid";
        }
    }
}

// Hosts show the values as the editor names them, and read those names back.
TEST (WavoloEQProcessor, HostsShowAndReadTheValueTexts)
{
    WavoloEQProcessor processor;
    auto& tree = processor.getValueTreeState();
    const std::tuple<const char*, float, const char*> texts[] = {
        {"LFOASyncRate", 4.0f, "2bars"}, {"LFOASyncRate", 10.0f, "1/4"}, {"LFOBSyncMode", 1.0f, "Free"}, {"LFOAType", 3.0f, "Saw Down"}, {"LFOADestination", 6.0f, "LFO B Rate"}, {"LFOADestination", 7.0f, "LFO B Amount"}, {"LFOBDestination", 5.0f, "Low Gain"}, {"EQOutputMid", 1.0f, "Output 2"}, {"EQMuteLow", 1.0f, "On"}, {"EQGainHigh", -6.0f, "-6dB"}, {"EQLowFrequency", 250.0f, "250Hz"}};

    // Each row gives a plain value, its normalised form, and the text hosts must display for it.
    for (const auto& [id, value, text] : texts)
    {
        auto* parameter = tree.getParameter (id);
        const auto normalised = parameter->convertTo0to1 (value);
        EXPECT_EQ (parameter->getText (normalised, 100), text) << id;
        if (dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr)
        {
            // Parsing the lower-cased text must give the same normalised value. This is checked
            // only for int parameters, which must also report themselves as discrete.
            EXPECT_EQ (parameter->getValueForText (TextRules::toLowerCase (text)), normalised) << id << ": any letter case";
            EXPECT_TRUE (parameter->isDiscrete()) << id;
        }
    }
}

// One input and three stereo outputs, with output names numbered from 1.
TEST (WavoloEQProcessor, HasTheProductsBusesAndName)
{
    WavoloEQProcessor processor;

    EXPECT_EQ (processor.getName(), "KELMOR Wavolo EQ");
    EXPECT_FALSE (processor.acceptsMidi());
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 3);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Main Input");

    for (int bus = 0; bus < 3; ++bus)
    {
        EXPECT_EQ (processor.getBus (false, bus)->getName(), "Output " + juce::String (bus + 1));
        EXPECT_EQ (processor.getBus (false, bus)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    }

    EXPECT_EQ (processor.getProgramName (0), "DEFAULT");
}

TEST (WavoloEQProcessor, AFreshInstanceSavesTheDefaultPresetUnmodified)
{
    WavoloEQProcessor processor;
    EXPECT_EQ (stateAttribute (processor, "PresetName"), "DEFAULT");
    EXPECT_EQ (stateAttribute (processor, "HasPresetBeenModified"), "0");

    *dynamic_cast<juce::AudioParameterFloat*> (processor.getValueTreeState().getParameter ("EQGainMid")) = -6.0f;
    // Assigning through the float parameter's operator= changes the value, and the next save flags
    // the preset as modified.
    EXPECT_EQ (stateAttribute (processor, "HasPresetBeenModified"), "1");
}

TEST (WavoloEQProcessor, ThePresetListIsSortedByTheTimerNotByProcessBlock)
{
    WavoloEQProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    auto& presets = *processor.getPresetManager();
    presets.needsSort = true; // as after a pack download
    // Cleared first, so that the later check proves the timer set it.
    presets.listUpdated = false;

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
    juce::MidiBuffer midi;
    // Even on the thread that would allow a sort, processBlock must leave needsSort set.
    processor.processBlock (buffer, midi); // on this (message) thread the sort would run if asked
    EXPECT_TRUE (presets.needsSort);

    // The timer does the sort, which clears needsSort and raises listUpdated.
    processor.timerCallback();
    EXPECT_FALSE (presets.needsSort);
    EXPECT_TRUE (presets.listUpdated);
}

TEST (WavoloEQProcessor, ProcessBlockAllocatesNothingAfterTheFirstBlock)
{
    WavoloEQProcessor processor;
    PlayingHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 10000);
    juce::MidiBuffer midi;
    auto* gain = processor.getValueTreeState().getParameter ("EQGainLow");
    // Wraps the first 512 samples of buffer's channels without copying, which matches the prepared
    // block size.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), 512);
    // The first block runs before the counter starts, so any allocation it makes is not counted.
    processor.processBlock (block, midi);

    ScopedAllocationCounter counter;

    for (int i = 0; i < 8; ++i)
    {
        playHead.samples += 512;
        // Steps the normalised gain 0, 0.1 … 0.7 while the counter is active.
        gain->setValueNotifyingHost (0.1f * static_cast<float> (i)); // host automation on the audio thread
        processor.processBlock (block, midi);
    }

    // 10000 samples is larger than the prepared 512, so this block must also be handled without
    // heap use.
    processor.processBlock (buffer, midi); // a long block, cut into parts

    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}

TEST (WavoloEQProcessor, TheHostsProgramsAreTheDefaultAndFactoryPresetsAndLoadAsTheBrowserDoes)
{
    TestDataRoot::clear();
    const auto userPreset = TestDataRoot::get().getChildFile ("Documents/KELMOR/KELMOR Wavolo EQ/Presets/Aaa.eq3prs");
    userPreset.getParentDirectory().createDirectory();
    userPreset.replaceWithText ("<plist version=\"1.0\"><dict></dict></plist>");
    WavoloEQProcessor processor;

    // The default plus the factory presets. The user preset written above is not counted, even
    // though its name would sort first.
    ASSERT_EQ (processor.getNumPrograms(), 40);
    EXPECT_EQ (processor.getProgramName (0), "DEFAULT");
    EXPECT_EQ (processor.getProgramName (1), "ACCELERATING WOBBLE") << "user presets are not programs";
    EXPECT_EQ (processor.getProgramName (39), "WIDE LOWS");
    // An index one past the end gives an empty name.
    EXPECT_EQ (processor.getProgramName (40), "");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Returns -1 when no program has the name.
    const auto programNamed = [&processor] (const juce::String& name)
    {
        for (int i = 0; i < processor.getNumPrograms(); ++i)
            if (processor.getProgramName (i) == name)
                return i;
        return -1;
    };

    const auto radio = programNamed ("RADIO");
    processor.setCurrentProgram (radio);
    EXPECT_EQ (processor.getPresetManager()->getLoadedPreset()->name, "RADIO");
    // Loading the program must set the tree's raw values, here the low gain of the chosen preset,
    // and leave the preset unmodified.
    EXPECT_FLOAT_EQ (*processor.getValueTreeState().getRawParameterValue ("EQGainLow"), -60.0f);
    EXPECT_FALSE (processor.getPresetManager()->modified);
    EXPECT_EQ (processor.getCurrentProgram(), radio);

    // A host thread loads it before the call returns, with no message loop running.
    const auto telephone = programNamed ("TELEPHONE");
    // join() returns only after the call has finished, so the checks below show that loading needs
    // no message loop.
    std::thread ([&processor, telephone]
                 { processor.setCurrentProgram (telephone); })
        .join();
    EXPECT_EQ (processor.getCurrentProgram(), telephone);
    EXPECT_EQ (processor.getPresetManager()->getLoadedPreset()->name, "TELEPHONE");

    // Both out-of-range indices, below 0 and at the count, must leave the loaded preset unchanged.
    processor.setCurrentProgram (-1);
    processor.setCurrentProgram (40);
    EXPECT_EQ (processor.getPresetManager()->getLoadedPreset()->name, "TELEPHONE");
}
