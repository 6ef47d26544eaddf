/*
 * Checks how the test effect processor saves and restores its state and how it handles editor
 * writes, undo and parameter access. State blobs are JUCE binary XML with a Parameters root that
 * holds the preset name, its modified flag and one PARAM child per published parameter. The tests
 * round-trip blobs and restore one on another thread. They also feed in partial, duplicated,
 * oversized, malformed and corrupted blobs, which must change only what they validly name, or
 * nothing. Later tests check that editor writes wait for a timer flush, how randomise and loads
 * interact with undo, and that indices outside the list throw.
 */
#include "JUCEui/Input/InputLimits.h"
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Returns null when the block is not readable binary XML, which the tests assert against.
std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

juce::MemoryBlock binaryOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    // The parse result is dereferenced without a check, so each test text must be valid XML.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

/** Records the parameter notifications a host receives. */
struct HostRecorder : juce::AudioProcessorListener
{
    // Records the index and value of each change, in the order they are notified.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Only gesture begins are counted; ends are not recorded.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }

    std::vector<std::pair<int, float>> changes;
    int gestures = 0;
};
} // namespace

TEST (PluginProcessorState, BlobRoundTripsValuesPresetNameAndModifiedFlag)
{
    TestEffectProcessor source;
    auto fresh = xmlOf (stateOf (source));
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (fresh->getTagName(), "Parameters");
    EXPECT_EQ (fresh->getStringAttribute ("PresetName"), "Default") << "no preset is loaded";
    EXPECT_EQ (fresh->getStringAttribute ("HasPresetBeenModified"), "0");
    // Four children, one per published parameter; the display-only meter has none.
    ASSERT_EQ (fresh->getNumChildElements(), 4);
    EXPECT_EQ (fresh->getChildElement (0)->getStringAttribute ("id"), "Gain") << "children follow the list order";
    EXPECT_EQ (fresh->getChildElement (3)->getStringAttribute ("id"), "Enabled");

    source.setHostValue ("Gain", -12.0f);
    source.setHostValue ("Steps", 3.0f);
    source.setHostValue ("Enabled", 0.0f);
    const auto blob = stateOf (source);
    // A host value change marks the preset modified, and the flag is written into the blob.
    EXPECT_EQ (xmlOf (blob)->getStringAttribute ("HasPresetBeenModified"), "1");

    TestEffectProcessor restored;
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    EXPECT_FLOAT_EQ (restored.valueOf ("Gain"), source.valueOf ("Gain"));
    EXPECT_EQ (restored.valueOf ("Steps"), 3.0f);
    EXPECT_EQ (restored.valueOf ("Enabled"), 0.0f);
    EXPECT_FLOAT_EQ (restored.kernel.getParameter (TestEffectKernel::Gain), source.valueOf ("Gain")) << "values reach the kernel";
    EXPECT_TRUE (restored.getPresetManager()->modified) << "the saved flag wins over the load itself";
    EXPECT_EQ (restored.getPresetManager()->getLoadedPreset(), restored.getPresetManager()->getPresets().front().get()) << "the default preset, by its name";
    // Restoring a state leaves no undo step behind.
    EXPECT_FALSE (restored.getUndoManager().canUndo());
}

// Hosts restore states on threads of their own, with no message loop running: the whole state,
// the preset it names included, is in place when the call returns.
TEST (PluginProcessorState, StateRestoredOnAHostThreadIsWholeWhenTheCallReturns)
{
    for (const auto* name : {"default", "Night Drive"})
    {
        TestEffectProcessor processor;
        auto* manager = processor.getPresetManager();
        // Only "default" names a listed preset, the first one. "Night Drive" matches none, so no
        // preset is loaded for it.
        auto* listed = juce::String (name) == "default" ? manager->getPresets().front().get() : nullptr;
        const auto blob = binaryOf (juce::String (R"(<Parameters PresetName=")") + name + R"(" HasPresetBeenModified="1"><PARAM id="Steps" value="2"/></Parameters>)");

        std::thread hostThread ([&]
                                { processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize())); });
        // Every check runs after the host thread has finished, and no message loop runs at any
        // point.
        hostThread.join();

        EXPECT_EQ (manager->getLoadedPreset(), listed) << name;
        // When a preset matched, its own listed name is saved; otherwise the name from the blob is
        // kept.
        EXPECT_EQ (xmlOf (stateOf (processor))->getStringAttribute ("PresetName"), listed != nullptr ? listed->name : name) << "a save right after the restore keeps the name";
        EXPECT_TRUE (manager->modified) << name;
        EXPECT_EQ (processor.valueOf ("Steps"), 2.0f) << name;
    }
}

TEST (PluginProcessorState, ParametersMissingFromTheBlobKeepTheirValues)
{
    TestEffectProcessor processor;
    processor.setHostValue ("Mix", 20.0f);
    // Mix is absent and "Nothing" matches no parameter, so Mix keeps 20 and the unknown id is
    // skipped.
    const auto blob = binaryOf (R"(<Parameters PresetName="Default" HasPresetBeenModified="0"><PARAM id="Steps" value="1"/><PARAM id="Nothing" value="5"/></Parameters>)");

    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    EXPECT_EQ (processor.valueOf ("Steps"), 1.0f);
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 20.0f);
    // The blob's flag "0" is applied even though Mix was changed before the load.
    EXPECT_FALSE (processor.getPresetManager()->modified);
}

// Found by fuzzing: another element carrying a parameter's id, an id given twice, a value that is
// not a number. The first "PARAM" of each parameter counts when its value is a finite number, and
// the state saved afterwards restores the same values.
TEST (PluginProcessorState, OnlyTheFirstParamElementOfEachParameterCounts)
{
    TestEffectProcessor processor;
    processor.setHostValue ("Mix", 20.0f);
    processor.setHostValue ("Steps", 3.0f);
    // "PERAM" is not a PARAM element, so Mix keeps 20. Gain appears twice, and the first value,
    // -6, wins over -30. Steps' "nan" is rejected, so Steps keeps 3.
    const auto blob = binaryOf (R"(<Parameters PresetName="Default" HasPresetBeenModified="0"><PERAM id="Mix" value="90"/><PARAM id="Gain" value="-6"/>)"
                                R"(<PARAM id="Gain" value="-30"/><PARAM id="Steps" value="nan"/></Parameters>)");

    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 20.0f);
    EXPECT_NEAR (processor.valueOf ("Gain"), -6.0f, 0.1f);
    EXPECT_EQ (processor.valueOf ("Steps"), 3.0f);

    // Saving and reloading must give the same values, so the ignored elements leave nothing behind
    // in the saved state.
    const auto saved = stateOf (processor);
    TestEffectProcessor restored;
    restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_FLOAT_EQ (restored.valueOf ("Mix"), processor.valueOf ("Mix"));
    EXPECT_FLOAT_EQ (restored.valueOf ("Gain"), processor.valueOf ("Gain"));
}

// A value that is not a finite number, all of it, leaves the parameter as it was.
TEST (PluginProcessorState, ValuesThatAreNotNumbersKeepTheCurrentValue)
{
    // Each text is a non-number, a number with extra text before or after it, a non-finite value
    // or a hex form, and each must be rejected whole.
    for (const char* text : {"loud", "", "1k", "-6 dB", " -6", "nan", "inf", "0x10"})
    {
        TestEffectProcessor processor;
        processor.setHostValue ("Gain", -30.0f);
        // Mix gets "-1.5e1", that is -15, in exponent form. It is accepted and clamped to 0, the
        // bottom of Mix's 0..100 range.
        const auto blob = binaryOf (juce::String (R"(<Parameters><PARAM id="Gain" value=")") + text + R"("/><PARAM id="Mix" value="-1.5e1"/></Parameters>)");

        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

        EXPECT_NEAR (processor.valueOf ("Gain"), -30.0f, 0.1f) << "value=\"" << text << "\"";
        EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 0.0f) << "a number in any decimal form counts (clamped to the range)";
    }
}

// A blob the reader accepts is saved back no larger: only the parameters, the preset's name and
// flag and the editor's size are written, and a name longer than any preset file's is dropped.
TEST (PluginProcessorState, SavesOnlyWhatItRestoresAndNeverMoreThanItAccepts)
{
    // The reader's size limit for a blob's XML text.
    const auto limit = static_cast<int> (InputLimits::stateBlobBytes);
    const auto filler = [] (int bytes)
    { return juce::String::repeatedString ("x", bytes); };
    const juce::String params = R"(<PARAM id="Gain" value="-12"/>)";

    // Two blobs near the limit: one with a stray attribute of limit - 200 bytes, and one with a
    // preset name of that length.
    for (const auto& text : {R"(<Parameters PresetName="Night Drive" HasPresetBeenModified="1" Stray=")" + filler (limit - 200) + R"(">)" + params + "</Parameters>",
                             R"(<Parameters PresetName=")" + filler (limit - 200) + R"(">)" + params + "</Parameters>"})
    {
        const auto blob = binaryOf (text);
        // copyXmlToBinary adds 9 bytes to the text: a 4-byte magic number, a 4-byte length and a
        // closing zero byte, as the hand-built blobs below show. The rest must fit the limit.
        ASSERT_LE (static_cast<int> (blob.getSize()) - 9, limit) << "the reader accepts the blob";

        TestEffectProcessor processor;
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        ASSERT_NEAR (processor.valueOf ("Gain"), -12.0f, 0.1f);

        const auto saved = stateOf (processor);
        // Neither the stray attribute nor the oversized name is written back, so the saved blob
        // stays small.
        EXPECT_LT (saved.getSize(), 4096u);
        const auto xml = xmlOf (saved);
        ASSERT_NE (xml, nullptr);
        EXPECT_FALSE (xml->hasAttribute ("Stray"));
        EXPECT_EQ (xml->getNumAttributes(), 2) << "PresetName and HasPresetBeenModified";
        // An overlong name is dropped, so any name that is saved fits within 255 characters.
        EXPECT_LE (xml->getStringAttribute ("PresetName").length(), 255);

        TestEffectProcessor restored;
        restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        EXPECT_NEAR (restored.valueOf ("Gain"), -12.0f, 0.1f) << "the saved state is read at the next start";
    }
}

TEST (PluginProcessorState, GarbageAndTruncatedBlobsChangeNothing)
{
    TestEffectProcessor source;
    source.setHostValue ("Gain", -30.0f);
    const auto good = stateOf (source);

    std::vector<juce::MemoryBlock> bad;
    // An empty block.
    bad.emplace_back();
    bad.emplace_back ("not a state blob at all", 23);
    bad.push_back (binaryOf (R"(<Preset><PARAM id="Gain" value="0"/></Preset>)"));

    // Prefixes of a valid blob: 9 bytes (one past the 8-byte header), 30, 80, and all but its last
    // 12 bytes.
    for (const auto keep : {9, 30, 80, static_cast<int> (good.getSize()) - 12})
        bad.emplace_back (good.getData(), static_cast<size_t> (keep));

    // Found by fuzzing: XML on which JUCE's parser never returns, and text that is not UTF-8
    // (which JUCE's strings would read past its end). Then nesting deep enough to overflow the
    // stack of JUCE's parser.
    const auto deep = "<Parameters>" + juce::String::repeatedString ("<PARAM>", 200000).toStdString();

    for (const char* text : {"<Parameters><?x?>b</Parameters>", "<Parameters PresetName=\"\xf6\xff\xff\xff\xff\"/>", deep.c_str()})
    {
        const auto length = static_cast<int> (std::strlen (text));
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356); // JUCE's binary XML header: magic number, text length
        out.writeInt (length);
        out.write (text, static_cast<size_t> (length));
        // A zero byte after the text, as in the blobs that copyXmlToBinary writes.
        out.writeByte (0);
        bad.push_back (out.getMemoryBlock());
    }

    auto corrupted = good;
    static_cast<char*> (corrupted.getData())[0] ^= 0x55; // magic number
    bad.push_back (corrupted);

    TestEffectProcessor target;
    target.setHostValue ("Mix", 75.0f);
    // Cleared so that any blob that set the flag would show up.
    target.getPresetManager()->modified = false;
    // A snapshot to compare against after each bad blob.
    const auto before = target.getCurrentTreeState();

    for (size_t i = 0; i < bad.size(); ++i)
    {
        target.setStateInformation (bad[i].getData(), static_cast<int> (bad[i].getSize()));

        // Each blob must leave the whole tree as it was, not only the values checked elsewhere.
        EXPECT_TRUE (target.getCurrentTreeState().isEquivalentTo (before)) << "blob " << i;
        EXPECT_FALSE (target.getPresetManager()->modified) << "blob " << i;
    }

    // Checked once after the loop, so it covers every bad blob.
    EXPECT_EQ (target.kernel.clears, 0) << "an ignored blob requests no clear";
}

TEST (PluginProcessorEditorWrites, AreCoalescedAndFlushedInIdentifierOrderOneGestureEach)
{
    TestEffectProcessor processor;
    HostRecorder host;
    processor.addListener (&host);

    // Editor writes by list index: Steps three times and Mix once, in that order.
    processor.setParameterValue (TestEffectKernel::Steps, 1.0f);
    processor.setParameterValue (TestEffectKernel::Mix, 10.0f);
    processor.setParameterValue (TestEffectKernel::Steps, 2.0f);
    processor.setParameterValue (TestEffectKernel::Steps, 3.0f);
    EXPECT_TRUE (host.changes.empty()) << "nothing reaches the host before the timer";

    processor.timerCallback();

    // The three Steps writes coalesce into one change that carries the last value, 3. The flush
    // orders changes by identifier, not by write order.
    ASSERT_EQ (host.changes.size(), 2u);
    EXPECT_EQ (host.changes[0].first, TestEffectKernel::Mix) << "\"Mix\" sorts before \"Steps\"";
    EXPECT_EQ (host.changes[1].first, TestEffectKernel::Steps);
    // One gesture for each flushed parameter.
    EXPECT_EQ (host.gestures, 2);
    EXPECT_FLOAT_EQ (processor.valueOf ("Steps"), 3.0f);
    EXPECT_FLOAT_EQ (processor.kernel.getParameter (TestEffectKernel::Mix), 10.0f);

    // A second flush with nothing written sends nothing, which shows the queue was emptied.
    processor.timerCallback();
    EXPECT_EQ (host.changes.size(), 2u) << "the pending values are forgotten";
    processor.removeListener (&host);
}

TEST (PluginProcessorUndo, RandomiseIsOneUndoStep)
{
    TestEffectProcessor processor;
    auto& undo = processor.getUndoManager();

    // Opens a transaction so the Mix change becomes its own undo step.
    undo.beginNewTransaction();
    processor.setHostValue ("Mix", 30.0f);
    processor.getCurrentTreeState(); // lets the tree record the change

    const auto before = processor.getCurrentTreeState();
    processor.randomize();
    // Randomise may change any number of values; the check only needs the tree to differ.
    EXPECT_FALSE (processor.getCurrentTreeState().isEquivalentTo (before));

    processor.undo();
    EXPECT_TRUE (processor.getCurrentTreeState().isEquivalentTo (before)) << "one undo restores every randomised value";

    processor.undo();
    // 50 is Mix's default value, from before the transaction.
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 50.0f) << "the next undo goes to the step before";

    processor.redo();
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 30.0f);
}

TEST (PluginProcessorUndo, LoadingAStateOrAPresetLeavesNothingToUndo)
{
    TestEffectProcessor processor;
    processor.getUndoManager().beginNewTransaction();
    processor.setHostValue ("Mix", 30.0f);
    processor.getCurrentTreeState();
    ASSERT_TRUE (processor.getUndoManager().canUndo());

    const auto blob = stateOf (processor);
    // Restoring a state clears the undo history, even when it is the state just saved.
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    processor.setHostValue ("Mix", 40.0f);
    processor.getCurrentTreeState();
    // Replacing the tree state clears the undo history too.
    processor.replaceTreeState (processor.getCurrentTreeState());
    EXPECT_FALSE (processor.getUndoManager().canUndo());
    processor.undo(); // nothing to undo: nothing happens
    EXPECT_FLOAT_EQ (processor.valueOf ("Mix"), 40.0f);
}

TEST (PluginProcessorEditorAccess, ReadsByListIndexAndRejectsIndicesOutsideTheList)
{
    TestEffectProcessor processor;
    processor.setHostValue ("Steps", 1.0f);

    EXPECT_EQ (processor.getParameterValue (TestEffectKernel::Steps), 1.0f);
    EXPECT_EQ (processor.getParameterValue (TestEffectKernel::Meter), 0.0f) << "a display-only entry has no host value";
    EXPECT_TRUE (processor.idMatchesParameter ("Mix", TestEffectKernel::Mix));
    EXPECT_FALSE (processor.idMatchesParameter ("Mix", TestEffectKernel::Gain));
    // Index 5 lies outside the list, so both reading and writing throw std::out_of_range instead
    // of returning a value.
    EXPECT_THROW (processor.getParameterValue (5), std::out_of_range);
    EXPECT_THROW (processor.setParameterValue (5, 0.0f), std::out_of_range);
}

TEST (PluginProcessorPrograms, TheOnlyProgramHasAName)
{
    TestEffectProcessor processor;
    // The processor reports exactly one program, and that program has a name.
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_FALSE (processor.getProgramName (0).isEmpty());
}
