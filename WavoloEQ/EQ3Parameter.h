#pragma once

/** The permanent indices of the equaliser's parameters; the processor, the presets and the editor
    address parameters by them. The identifiers are in EQ3ParameterList. */
namespace EQ3Parameter
{
enum Index : unsigned long
{
    LowFrequency = 0,
    HighFrequency = 1,
    GainLow = 2,
    GainMid = 3,
    GainHigh = 4,
    OutputLow = 5,
    OutputMid = 6,
    OutputHigh = 7,
    MuteLow = 8,
    MuteMid = 9,
    MuteHigh = 10,
    LfoASyncMode = 11,
    LfoAFreeRate = 12,
    LfoASyncRate = 13,
    LfoAOffset = 14,
    LfoAPhase = 15,
    LfoAAmount = 16,
    LfoADestination = 17,
    LfoAType = 18,
    LfoAMeter = 19,
    LfoBSyncMode = 20,
    LfoBFreeRate = 21,
    LfoBSyncRate = 22,
    LfoBOffset = 23,
    LfoBPhase = 24,
    LfoBAmount = 25,
    LfoBDestination = 26,
    LfoBType = 27,
    LfoBMeter = 28,
    count = 29
};

/** The parameter indices of one LFO. */
struct LfoIndices
{
    Index syncMode, freeRate, syncRate, offset, phase, amount, destination, type, meter;
};

constexpr LfoIndices lfoAIndices{LfoASyncMode, LfoAFreeRate, LfoASyncRate, LfoAOffset, LfoAPhase, LfoAAmount, LfoADestination, LfoAType, LfoAMeter};
constexpr LfoIndices lfoBIndices{LfoBSyncMode, LfoBFreeRate, LfoBSyncRate, LfoBOffset, LfoBPhase, LfoBAmount, LfoBDestination, LfoBType, LfoBMeter};

/** The choices of the LFO destination parameters, in menu order; LFO B's menu ends before
    lfoBRate. */
enum class Destination : int
{
    none,
    highFrequency,
    lowFrequency,
    highGain,
    midGain,
    lowGain,
    lfoBRate,
    lfoBAmount
};

/** The choices of the LFO sync mode parameters. */
enum class SyncMode : int
{
    synced,
    free
};

/** The choices of the band output parameters: the main output or one of the auxiliary ones. */
enum class BandOutput : int
{
    output1,
    output2,
    output3
};

/** A choice as its parameter's UI value. The LFO type parameters take Lfo::Shape values. */
template <typename Choice>
constexpr float valueOf (Choice choice) noexcept
{
    return static_cast<float> (static_cast<int> (choice));
}
} // namespace EQ3Parameter
