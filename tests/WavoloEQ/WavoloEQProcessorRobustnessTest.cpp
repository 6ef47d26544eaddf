/*
 * Robustness tests for WavoloEQProcessor: a Session prepares a processor with busy modulation and
 * runs blocks through it, by default of noise, advancing a TestPlayHead after each block. One
 * matrix covers sample rates, block sizes including zero, and layouts, preparing again for another
 * rate midway. Another feeds bursts of bad input and expects finite output once noise resumes. A
 * third drives synced LFOs under extreme transport values. The last restores a state with unknown
 * content and saves it again. Output is checked after each block for non-finite and subnormal
 * samples.
 */
#include "tests/WavoloEQ/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ProcessorHarness;

namespace
{
// Nine rates; the test at 644 moves four places along this array, wrapping around.
constexpr double sampleRates[] = {8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0};

/** Processes blocks of noise through a processor with busy modulation, checking each block. */
class Session
{
public:
    // `buffer` is built from `processor`, which works only because `processor` is declared first.
    // The buffer holds at least one frame, since the matrix includes a block size of 0.
    Session (Layout layout, double sampleRate, int maximumBlockSize)
        : processor (makeProcessor (layout))
        , buffer (processor->getTotalNumOutputChannels(), std::max (1, maximumBlockSize))
    {
        // The play head is attached before prepareToPlay, so the processor has a transport from
        // its first block.
        processor->setPlayHead (&playHead);
        processor->prepareToPlay (sampleRate, maximumBlockSize);
        setBusyModulation (*processor);
    }

    /** Processes `frames` frames filled by `fill` (noise by default) and advances the transport. */
    void process (int frames, const std::function<void (juce::AudioBuffer<float>&)>& fill = {})
    {
        // The block refers to `buffer`'s own channels, so `frames` must not exceed the size it was
        // built with, and what is processed stays in `buffer` for the checks.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), frames);
        fill ? fill (block) : fillNoise (block, random);
        processor->processBlock (block, midi);
        // Advances the transport after the block, so the next block sees the later position.
        playHead.samples += frames;
        playHead.ppq += frames / 24000.0;
    }

    /** Whether the last `frames` frames processed are finite. */
    bool outputIsFinite (int frames) const { return isFinite (buffer, frames); }

    /** Whether the last `frames` frames processed hold a subnormal number. */
    bool outputHasDenormals (int frames) const { return hasDenormals (buffer, frames); }

    std::unique_ptr<WavoloEQProcessor> processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    // A fixed seed keeps the noise the same on every run.
    juce::Random random{3};
};

//==============================================================================
class WavoloEQProcessorFormats : public ::testing::TestWithParam<std::tuple<double, int, Layout>>
{
};

std::string nameOfFormat (const ::testing::TestParamInfo<std::tuple<double, int, Layout>>& info)
{
    return std::string (nameOf (std::get<2> (info.param))) + std::to_string (static_cast<int> (std::get<0> (info.param))) + "HzBlock" + std::to_string (std::get<1> (info.param));
}
} // namespace

// Every rate, block size and layout, with the processor prepared again for another rate midway:
// finite output from finite input, never a subnormal number.
TEST_P (WavoloEQProcessorFormats, ProduceFiniteOutputWithoutDenormals)
{
    const auto [sampleRate, blockSize, layout] = GetParam();
    Session session (layout, sampleRate, blockSize);
    ASSERT_NE (session.processor, nullptr);
    // A block size of 0 gets 8 blocks. Other sizes cover about 16384 frames but at least 4 blocks:
    // 1 gives 16384 blocks, 64 gives 256, and 4097 gives 4.
    const int blocks = blockSize == 0 ? 8 : std::max (4, 16384 / blockSize);

    for (int block = 0; block < blocks; ++block)
    {
        if (block == blocks / 2)
        {
            // Chooses the rate four places further along `sampleRates`, wrapping: 8000 goes to
            // 48000 and 96000 goes to 11025.
            const auto otherRate = sampleRates[(std::find (std::begin (sampleRates), std::end (sampleRates), sampleRate) - std::begin (sampleRates) + 4) % std::size (sampleRates)];
            session.processor->prepareToPlay (otherRate, blockSize);
        }

        session.process (blockSize);
        // Stops at the first failing block and names it.
        ASSERT_TRUE (session.outputIsFinite (blockSize)) << "block " << block;
        ASSERT_FALSE (session.outputHasDenormals (blockSize)) << "block " << block;
    }
}

// Nine rates by seven block sizes by three layouts, named by `nameOfFormat`.
INSTANTIATE_TEST_SUITE_P (Matrix, WavoloEQProcessorFormats,
                          ::testing::Combine (::testing::ValuesIn (sampleRates),
                                              ::testing::Values (0, 1, 7, 64, 4096, 4097, 8192),
                                              ::testing::Values (Layout::mono, Layout::stereo, Layout::stereoWithoutAux)),
                          nameOfFormat);

//==============================================================================
namespace
{
struct Burst
{
    // Used in the test name.
    const char* name;
    float value;      ///< the value of every input sample during the burst
    bool alternating; ///< whether the sign alternates from sample to sample
};

class WavoloEQProcessorBursts : public ::testing::TestWithParam<std::tuple<Burst, Layout>>
{
};

std::string nameOfBurst (const ::testing::TestParamInfo<std::tuple<Burst, Layout>>& info)
{
    return std::string (std::get<0> (info.param).name) + nameOf (std::get<1> (info.param));
}

// Non-finite values, a subnormal, full-scale square and DC, and a value too large to square as a
// float.
const Burst bursts[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
    {"PlusInfinity", std::numeric_limits<float>::infinity(), false},
    {"AlternatingInfinity", std::numeric_limits<float>::infinity(), true},
    {"Denormal", 1.0e-40f, true},
    {"FullScaleSquare", 1.0f, true},
    {"FullScaleDC", -1.0f, false},
    {"Huge", 1.0e30f, true},
};
} // namespace

// Bad input for two blocks: the first block after it is finite again, and finite output never
// holds a subnormal number.
TEST_P (WavoloEQProcessorBursts, OutputRecoversWithinOneBlock)
{
    const auto& burst = std::get<0> (GetParam());
    const auto layout = std::get<1> (GetParam());
    constexpr int blockSize = 512;
    Session session (layout, 48000.0, blockSize);

    // Fills every channel with `value`, negated on odd frames when `alternating` is set.
    const auto fillBurst = [&burst] (juce::AudioBuffer<float>& block)
    {
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int frame = 0; frame < block.getNumSamples(); ++frame)
                block.setSample (channel, frame, burst.alternating && frame % 2 == 1 ? -burst.value : burst.value);
    };

    // Four noise blocks first, so the processor carries state from an ordinary signal when the
    // burst arrives.
    for (int block = 0; block < 4; ++block)
        session.process (blockSize);

    for (int block = 0; block < 2; ++block)
    {
        session.process (blockSize, fillBurst);
        // No subnormal output is allowed even during the burst, whatever its value.
        EXPECT_FALSE (session.outputHasDenormals (blockSize)) << "burst block " << block;

        // Finite output during the burst is required only for finite bursts below 1e6. NaN,
        // infinities and 1e30 may give non-finite output until the burst ends.
        if (std::isfinite (burst.value) && burst.value < 1.0e6f)
        {
            EXPECT_TRUE (session.outputIsFinite (blockSize)) << "burst block " << block;
        }
    }

    // Each of the eight noise blocks after the burst, the first included, must be finite and free
    // of subnormals.
    for (int block = 0; block < 8; ++block)
    {
        session.process (blockSize);
        ASSERT_TRUE (session.outputIsFinite (blockSize)) << "block " << block << " after the burst";
        ASSERT_FALSE (session.outputHasDenormals (blockSize)) << "block " << block << " after the burst";
    }
}

// Seven bursts by two layouts, named by `nameOfBurst`.
INSTANTIATE_TEST_SUITE_P (Matrix, WavoloEQProcessorBursts,
                          ::testing::Combine (::testing::ValuesIn (bursts), ::testing::Values (Layout::mono, Layout::stereo)),
                          nameOfBurst);

//==============================================================================
namespace
{
struct TransportCase
{
    const char* name;
    // Runs before each block; Session::process still advances samples and position after it, so
    // cases that set a position each block replace that advance.
    std::function<void (TestPlayHead&, int block)> update; ///< sets the transport before each block
};

class WavoloEQProcessorTransport : public ::testing::TestWithParam<TransportCase>
{
};

// Tempos of zero, NaN, infinity, beyond a float and jumping, positions that jump, go negative, are
// NaN or beyond a float, and playback that starts, stops and rewinds.
const TransportCase transportCases[] = {
    {"TempoZero", [] (TestPlayHead& head, int)
     { head.bpm = 0.0; }},
    {"TempoNaN", [] (TestPlayHead& head, int)
     { head.bpm = std::numeric_limits<double>::quiet_NaN(); }},
    {"TempoInfinite", [] (TestPlayHead& head, int)
     { head.bpm = std::numeric_limits<double>::infinity(); }},
    {"Tempo1000", [] (TestPlayHead& head, int)
     { head.bpm = 1000.0; }},
    {"TempoJumps", [] (TestPlayHead& head, int block)
     { head.bpm = block % 2 == 0 ? 1000.0 : 1.0; }},
    {"PositionJumps", [] (TestPlayHead& head, int block)
     { head.ppq = block % 3 == 0 ? 1.0e6 : (block % 3 == 1 ? 0.25 : 1.0e12); }},
    {"NegativePositions", [] (TestPlayHead& head, int block)
     { head.ppq = -7.3 + block * 0.01; head.samples = -100000 + block * 512; }},
    {"PositionNaN", [] (TestPlayHead& head, int)
     { head.ppq = std::numeric_limits<double>::quiet_NaN(); }},
    {"PositionsBeyondAFloat", [] (TestPlayHead& head, int block)
     { head.ppq = block % 2 == 0 ? 1.0e39 : -1.0e39; }},
    {"TemposBeyondAFloat", [] (TestPlayHead& head, int block)
     { head.bpm = block % 2 == 0 ? 1.0e39 : 1.0e-300; }},
    {"StartStop", [] (TestPlayHead& head, int block)
     { head.playing = block % 2 == 0; }},
    {"StoppedAndRewound", [] (TestPlayHead& head, int block)
     { head.playing = false; head.ppq = 0.0; head.samples = block % 2 == 0 ? 0 : 48000; }},
};

std::string nameOfTransport (const ::testing::TestParamInfo<TransportCase>& info)
{
    return info.param.name;
}
} // namespace

// Odd hosts: synced LFOs under every transport stay finite and free of subnormal numbers.
TEST_P (WavoloEQProcessorTransport, KeepsTheOutputFinite)
{
    constexpr int blockSize = 512;
    Session session (Layout::stereo, 48000.0, blockSize);
    // Only LFO A is synced and routed, at full depth, so the transport alone drives the
    // modulation.
    setParameter (*session.processor, "LFOASyncMode", 1.0f);
    setParameter (*session.processor, "LFOASyncRate", 17.0f);
    setParameter (*session.processor, "LFOADestination", 2.0f); // the low crossover, at full depth
    setParameter (*session.processor, "LFOAAmount", 100.0f);

    for (int block = 0; block < 64; ++block)
    {
        // The transport is set before the block, so each block reads the case's values.
        GetParam().update (session.playHead, block);
        session.process (blockSize);
        ASSERT_TRUE (session.outputIsFinite (blockSize)) << "block " << block;
        ASSERT_FALSE (session.outputHasDenormals (blockSize)) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (Matrix, WavoloEQProcessorTransport, ::testing::ValuesIn (transportCases), nameOfTransport);

//==============================================================================
// A state saved by a newer version: unknown attributes, parameters and elements are passed over,
// known parameters are restored (a value beyond the range is limited to it), and processing goes on.
TEST (WavoloEQProcessorState, AStateFromANewerVersionRestoresWhatItKnows)
{
    Session session (Layout::stereo, 48000.0, 256);
    juce::MemoryBlock blob;
    // Holds unknown attributes (FormatVersion), an unknown parameter (EQGainSide), a destination
    // of 42, and an unknown Sidechain element.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (R"(<Parameters PresetName="BASS PUMP" HasPresetBeenModified="1" FormatVersion="7">
        <PARAM id="EQGainLow" value="-12"/><PARAM id="EQGainSide" value="5"/><PARAM id="LFOADestination" value="42"/>
        <Sidechain><Source id="3"/></Sidechain></Parameters>)"),
                                           blob);

    session.processor->setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    auto& tree = session.processor->getValueTreeState();
    // Allows 0.1 of error, since host values step by a thousandth of the range.
    EXPECT_NEAR (tree.getRawParameterValue ("EQGainLow")->load(), -12.0f, 0.1f) << "host values step by a thousandth of the range";
    // 42 is limited to 7, the top of the destination's range.
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("LFOADestination")->load(), 7.0f);
    // The unknown parameter is not created in the tree.
    EXPECT_EQ (tree.getParameter ("EQGainSide"), nullptr);

    for (int block = 0; block < 8; ++block)
    {
        session.process (256);
        ASSERT_TRUE (session.outputIsFinite (256)) << "block " << block;
    }

    // Saves the restored state and loads it into a fresh processor, which must give the same
    // EQGainLow as the first processor.
    juce::MemoryBlock saved;
    session.processor->getStateInformation (saved);
    auto restored = makeProcessor (Layout::stereo);
    restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_FLOAT_EQ (restored->getValueTreeState().getRawParameterValue ("EQGainLow")->load(), tree.getRawParameterValue ("EQGainLow")->load());
}
