#include "JUCEui/Formats/Vst3/Vst3StateTrailer.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr std::size_t processorBytes = 300;

/** A state as JUCE's VST3 wrapper writes it: the processor's part, a zero, the private data, its
    length (here `claimedLength` when given) and the mark. */
juce::MemoryBlock stateWith (const juce::MemoryBlock& privateData, std::optional<juce::uint64> claimedLength = std::nullopt)
{
    juce::MemoryOutputStream out;
    juce::MemoryBlock processorPart (processorBytes);
    juce::Random (5).fillBitsRandomly (processorPart.getData(), processorPart.getSize());
    out.write (processorPart.getData(), processorPart.getSize());
    out.writeInt64 (0);
    out.write (privateData.getData(), privateData.getSize());
    out.writeInt64 (static_cast<juce::int64> (claimedLength.value_or (privateData.getSize())));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

juce::MemoryBlock bypassData (bool bypassed)
{
    juce::ValueTree privateData ("JUCEPrivateData");
    privateData.setProperty ("Bypass", bypassed, nullptr);
    juce::MemoryOutputStream out;
    privateData.writeToStream (out);
    return out.getMemoryBlock();
}

/** A value tree whose property count, read by JUCE's reader, runs to two billion. */
juce::MemoryBlock loopingData()
{
    juce::MemoryOutputStream out;
    out.writeString ("JUCEPrivateData");
    out.writeCompressedInt (0x7fffffff);
    return out.getMemoryBlock();
}

struct TrailerCase
{
    const char* name;
    juce::MemoryBlock state;
    std::optional<std::size_t> soundPrefix;
};

void PrintTo (const TrailerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Vst3StateTrailerCases : public ::testing::TestWithParam<TrailerCase>
{
};

const auto written = stateWith (bypassData (false));
const auto trailerless = juce::MemoryBlock (processorBytes, true);
const auto atTheLimit = juce::MemoryBlock (Vst3StateTrailer::largestStateBytes, true);
const auto overTheLimit = juce::MemoryBlock (Vst3StateTrailer::largestStateBytes + 1, true);

/** A trailer whose length and mark leave no room for the zero before the private data. */
juce::MemoryBlock markWithoutRoom()
{
    juce::MemoryOutputStream out;
    out.writeInt64 (0);
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}
} // namespace

// The wrapper is given a state only where the length in its trailer is sound; private data that
// is not the wrapper's own is left out, so JUCE's reader never sees it.
TEST_P (Vst3StateTrailerCases, HandsTheWrapperOnlyWhatItCanRead)
{
    const auto& [name, state, expected] = GetParam();
    EXPECT_EQ (Vst3StateTrailer::soundPrefix (state.getData(), state.getSize()), expected);
}

INSTANTIATE_TEST_SUITE_P (
    States, Vst3StateTrailerCases,
    ::testing::Values (
        TrailerCase{"WrittenBypassOff", written, written.getSize()},
        TrailerCase{"WrittenBypassOn", stateWith (bypassData (true)), stateWith (bypassData (true)).getSize()},
        TrailerCase{"WrittenWithoutPrivateData", stateWith ({}), stateWith ({}).getSize()},
        TrailerCase{"NoTrailer", trailerless, processorBytes},
        TrailerCase{"Empty", {}, 0},
        TrailerCase{"AtTheLimit", atTheLimit, atTheLimit.getSize()},
        TrailerCase{"OverTheLimit", overTheLimit, std::nullopt},
        TrailerCase{"LengthNegative", stateWith (bypassData (false), static_cast<juce::uint64> (-8)), std::nullopt},
        TrailerCase{"LengthPastTheStart", stateWith (bypassData (false), written.getSize()), std::nullopt},
        TrailerCase{"LengthHuge", stateWith ({}, juce::uint64{1} << 62), std::nullopt},
        TrailerCase{"MarkWithoutRoomForTheZero", markWithoutRoom(), std::nullopt},
        TrailerCase{"LengthShorterThanTheData", stateWith (bypassData (false), 3), processorBytes + bypassData (false).getSize() - 3},
        TrailerCase{"ForeignPrivateData", stateWith (loopingData()), processorBytes}),
    [] (const auto& info)
    { return std::string (info.param.name); });
