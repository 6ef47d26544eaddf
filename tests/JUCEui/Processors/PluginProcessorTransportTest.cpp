/*
 * Drives a TestEffectProcessor one 64-frame block at a time at 48 kHz while a scripted play head
 * supplies the host position. After each block it reads the kernel's musical context and transport
 * state through references the fixture holds. The tests cover copying every field, a missing
 * position, missing single fields, rejected tempos and a beat position derived from sample time. A
 * parameterised suite then checks how the synced position treats rounded, jumping and
 * tempo-changed host positions.
 */
#include "tests/JUCEui/Processors/TestEffectProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
/** A play head that reports whatever position the test gives it. */
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    // Returns the stored optional; while it is empty the processor sees a host that reports no
    // position.
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    // Stays empty until a test assigns it, so a block run before any assignment gets no position.
    juce::Optional<PositionInfo> position;
};

void processOneBlock (TestEffectProcessor& processor)
{
    // Sized to every output channel and to the 64 frames given to prepareToPlay, so the block
    // matches the prepared size.
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Each value differs from the defaults other tests expect (120 bpm, 4/4), so a field that was not
// copied shows up as a failure.
juce::AudioPlayHead::PositionInfo fullPosition()
{
    juce::AudioPlayHead::PositionInfo position;
    position.setBpm (90.0);
    position.setTimeSignature (juce::AudioPlayHead::TimeSignature{7, 8});
    position.setPpqPosition (12.5);
    position.setIsPlaying (true);
    position.setTimeInSamples (48000);
    position.setLoopPoints (juce::AudioPlayHead::LoopPoints{4.0, 8.0});
    return position;
}
} // namespace

class PluginProcessorTransport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The play head is attached before the first block, and the blocks are what read it.
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (48000.0, 64);
    }

    TestEffectProcessor processor;
    ScriptedPlayHead playHead;
    // Declared after processor, so the processor is built before these references bind into its
    // kernel.
    MusicalContextStruct& context = processor.kernel.musicalContext;
    TransportStateStruct& transport = processor.kernel.transportState;
};

TEST_F (PluginProcessorTransport, CopiesEveryFieldTheHostGives)
{
    playHead.position = fullPosition();
    processOneBlock (processor);

    EXPECT_EQ (context.tempo, 90.0);
    EXPECT_EQ (context.timeSignatureNumerator, 7.0);
    EXPECT_EQ (context.timeSignatureDenominator, 8);
    EXPECT_EQ (context.beatPosition, 12.5);
    EXPECT_TRUE (transport.isPlaying);
    EXPECT_EQ (transport.samplePosition, 48000.0);
    EXPECT_EQ (transport.loopStartBeat, 4.0);
    EXPECT_EQ (transport.loopEndBeat, 8.0);
}

TEST_F (PluginProcessorTransport, WithoutAPositionNothingChanges)
{
    // The first block sees a play head with an empty position and the second sees no play head at
    // all; both must leave the defaults.
    processOneBlock (processor);
    processor.setPlayHead (nullptr);
    processOneBlock (processor);

    EXPECT_EQ (context.tempo, 120.0);
    EXPECT_EQ (context.timeSignatureNumerator, 4.0);
    EXPECT_EQ (context.timeSignatureDenominator, 4);
}

TEST_F (PluginProcessorTransport, AbsentFieldsKeepTheirValuesButPlayingIsAlwaysWritten)
{
    playHead.position = fullPosition();
    processOneBlock (processor);

    // A default PositionInfo has every optional field unset and isPlaying false, so only the
    // playing flag may change.
    playHead.position = juce::AudioPlayHead::PositionInfo();
    processOneBlock (processor);

    EXPECT_EQ (context.tempo, 90.0);
    EXPECT_EQ (context.timeSignatureDenominator, 8);
    EXPECT_EQ (context.beatPosition, 12.5);
    EXPECT_EQ (transport.samplePosition, 48000.0);
    EXPECT_EQ (transport.loopEndBeat, 8.0);
    EXPECT_FALSE (transport.isPlaying);
}

TEST_F (PluginProcessorTransport, ATempoThatIsNotAPositiveNumberIsIgnored)
{
    // Zero, negative, NaN and infinite tempos each leave the default 120 in place.
    for (const auto tempo : {0.0, -120.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setBpm (tempo);
        playHead.position = position;
        processOneBlock (processor);

        EXPECT_EQ (context.tempo, 120.0) << "tempo " << tempo;
    }
}

TEST_F (PluginProcessorTransport, AMissingQuarterNotePositionIsDerivedFromTimeAndTempo)
{
    juce::AudioPlayHead::PositionInfo position;
    position.setBpm (150.0);
    // 96000 / 48000 = 2 s, and 150 bpm is 2.5 quarter notes per second, so the derived position is
    // 5.0.
    position.setTimeInSamples (96000); // 2 s at 48 kHz
    position.setIsPlaying (true);
    playHead.position = position;

    processOneBlock (processor);
    EXPECT_DOUBLE_EQ (context.beatPosition, 5.0);

    // Without a usable tempo there is nothing to derive it from.
    position.setBpm (0.0);
    // Deriving from time 0 would give 0, so an unchanged 5.0 shows that nothing was derived.
    position.setTimeInSamples (0);
    playHead.position = position;
    processOneBlock (processor);
    EXPECT_DOUBLE_EQ (context.beatPosition, 5.0);
}

namespace
{
// 64 / 48000 s at 2 beats per second is 1/375 ≈ 0.0026667 quarter notes.
constexpr double blockBeatsAt120 = 64.0 * 2.0 / 48000.0; // one 64-frame block at 120 bpm, 48 kHz

/** Rounds a position to Ardour's ticks, 1/1920 of a quarter note, as it hands them to VST3 plug-ins. */
double roundedToTicks (double beats)
{
    // For one block, 1/375 × 1920 = 5.12 rounds to 5 ticks, so the host reports ≈ 0.0026042.
    return std::round (beats * 1920.0) / 1920.0;
}

// tempo defaults to 120 so that most cases list only the reported position.
struct HostBlock
{
    double ppq;
    double tempo = 120.0;
};

struct PositionCase
{
    const char* name;
    std::vector<HostBlock> blocks;
    // Compared exactly with EXPECT_EQ, so it must be the very value the processor computes.
    double expectedLastPosition;
};

// Found by argument-dependent lookup, so gtest prints a case by its name.
void PrintTo (const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Reuses the transport fixture, so each case starts from a prepared processor with the scripted
// play head attached.
class PluginProcessorPositions : public PluginProcessorTransport, public ::testing::WithParamInterface<PositionCase>
{
};
} // namespace

// Synced LFOs follow the host's position without the rounding some hosts put on it, and take any
// real move of the transport as the host gives it.
TEST_P (PluginProcessorPositions, FollowTheHostWithoutItsRounding)
{
    // Each block carries a fresh position with only tempo, quarter-note position and playing set.
    for (const auto& block : GetParam().blocks)
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setBpm (block.tempo);
        position.setPpqPosition (block.ppq);
        position.setIsPlaying (true);
        playHead.position = position;
        processOneBlock (processor);
    }

    // In "RoundedToTicks" the host reports 5/1920 and then 10/1920 ≈ 0.0052083, yet 2/375 ≈
    // 0.0053333 is expected. "Jump" to 4.0 and the "TempoChange" block at 121 bpm expect the host
    // value as given.
    EXPECT_EQ (context.beatPosition, GetParam().expectedLastPosition);
}

// The naming lambda gives each instance its case name instead of an index.
INSTANTIATE_TEST_SUITE_P (
    Hosts, PluginProcessorPositions,
    ::testing::Values (
        PositionCase{"Exact", {{0.0}, {blockBeatsAt120}, {2.0 * blockBeatsAt120}}, 2.0 * blockBeatsAt120},
        PositionCase{"RoundedToTicks", {{0.0}, {roundedToTicks (blockBeatsAt120)}, {roundedToTicks (2.0 * blockBeatsAt120)}}, blockBeatsAt120 + blockBeatsAt120},
        PositionCase{"Jump", {{0.0}, {roundedToTicks (blockBeatsAt120)}, {4.0}}, 4.0},
        PositionCase{"TempoChange", {{0.0}, {roundedToTicks (blockBeatsAt120), 121.0}}, roundedToTicks (blockBeatsAt120)}),
    [] (const auto& info)
    { return std::string (info.param.name); });
