/*
 * Checks the parameter table that the kernel and EQ3ParameterList expose. A parameterized suite
 * compares each of the 29 entries, by index, with its identifier, its default and whether it skips
 * ramping. Further tests check the list's DSP order, favourites, unrandomizable set, display
 * strings and readable labels. A NaN default marks a meter row, which must have no DSP parameter
 * and a feedback size of 2.
 */
#include "WavoloEQ/EQ3ParameterList.h"
#include "AudioStuff/Common/Parameters/ParameterUI.h"
#include "WavoloEQ/EQ3DSPKernel.h"
#include "WavoloEQ/EQ3Parameter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

using namespace EQ3Parameter;

struct TableRow
{
    // This is the position in getEntries, which also equals the EQ3Parameter index.
    unsigned long index;
    const char* identifier;
    float defaultValue; // NaN for the UI-only meters
    // When true, the parameter must carry the NoRamp flag.
    bool immediate;
};

/** Names the case in test output. */
inline void PrintTo (const TableRow& c, std::ostream* os)
{
    *os << c.identifier;
}

class EQ3Table : public ::testing::TestWithParam<TableRow>
{
protected:
    // One kernel, built on first use, is shared by every case. The cases only read from it.
    static EQ3DSPKernel& kernel()
    {
        static EQ3DSPKernel instance;
        return instance;
    }
};

TEST_P (EQ3Table, HasTheIdentifierDefaultAndKind)
{
    const auto& row = GetParam();
    // at() throws if a row's index lies beyond the table, instead of reading past it.
    const auto* entry = kernel().getParameters()->getEntries().at (row.index).get();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->name, row.identifier);
    // Looking up by identifier must return the very same entry object as looking up by index.
    EXPECT_EQ (kernel().getParameters()->getParameter (row.identifier), entry);

    const auto* parameter = kernel().getParameters()->getDSPParameter (row.index);
    if (std::isnan (row.defaultValue))
    {
        EXPECT_EQ (parameter, nullptr);
        EXPECT_EQ (entry->feedbackSize, 2);
        return;
    }

    ASSERT_NE (parameter, nullptr);
    // The tolerance scales with the default. It is 0.025 for 2500 Hz, and zero, meaning an exact
    // match, for defaults of 0.
    EXPECT_NEAR (kernel().getParameter (row.index), row.defaultValue, row.defaultValue * 1.0e-5f);
    EXPECT_EQ (parameter->hasFlag (ParameterFlags::NoRamp), row.immediate);
}

constexpr auto meter = std::numeric_limits<float>::quiet_NaN();

// The name generator labels each case by its identifier instead of a number.
INSTANTIATE_TEST_SUITE_P (
    Parameters, EQ3Table,
    ::testing::Values (
        TableRow{0, "EQLowFrequency", 250.0f, false}, TableRow{1, "EQHighFrequency", 2500.0f, false},
        TableRow{2, "EQGainLow", 0.0f, false}, TableRow{3, "EQGainMid", 0.0f, false}, TableRow{4, "EQGainHigh", 0.0f, false},
        TableRow{5, "EQOutputLow", 0.0f, true}, TableRow{6, "EQOutputMid", 0.0f, true}, TableRow{7, "EQOutputHigh", 0.0f, true},
        TableRow{8, "EQMuteLow", 0.0f, false}, TableRow{9, "EQMuteMid", 0.0f, false}, TableRow{10, "EQMuteHigh", 0.0f, false},
        TableRow{11, "LFOASyncMode", 0.0f, true}, TableRow{12, "LFOAFreeRate", 1.0f, false}, TableRow{13, "LFOASyncRate", 4.0f, true},
        TableRow{14, "LFOAOffset", 0.0f, false}, TableRow{15, "LFOAPhase", 0.0f, false}, TableRow{16, "LFOAAmount", 0.0f, false},
        TableRow{17, "LFOADestination", 0.0f, true}, TableRow{18, "LFOAType", 0.0f, true}, TableRow{19, "LFOAMeter", meter, false},
        TableRow{20, "LFOBSyncMode", 0.0f, true}, TableRow{21, "LFOBFreeRate", 1.0f, false}, TableRow{22, "LFOBSyncRate", 4.0f, true},
        TableRow{23, "LFOBOffset", 0.0f, false}, TableRow{24, "LFOBPhase", 0.0f, false}, TableRow{25, "LFOBAmount", 0.0f, false},
        TableRow{26, "LFOBDestination", 0.0f, true}, TableRow{27, "LFOBType", 0.0f, true}, TableRow{28, "LFOBMeter", meter, false}),
    [] (const auto& info)
    { return std::string (info.param.identifier); });

TEST (EQ3ParameterList, AddsTheLfoEntriesInTheirOwnOrder)
{
    const EQ3ParameterList list;
    std::vector<int> order;
    for (const auto* parameter : list.getDSPParameters())
        order.push_back (parameter->index);

    // After the eleven EQ parameters (0 to 10), each LFO is listed as amount, destination, free
    // rate, sync rate, sync mode, offset, phase and type. The meters (19 and 28) are absent, which
    // leaves 27 DSP parameters.
    EXPECT_EQ (order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 12, 13, 11, 14, 15, 18, 25, 26, 21, 22, 20, 23, 24, 27}));
    // The favourites are the three gains followed by the low crossover.
    EXPECT_EQ (list.getFavourites(), (std::vector<uint64_t>{2, 3, 4, 0}));
    // These are the output and mute indices that randomize must leave alone.
    EXPECT_EQ (list.getUnrandomizable(), (std::vector<uint64_t>{5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE (list.displayModulations());
}

TEST (EQ3ParameterList, ShowsValuesInTheirUnitsAndNamesThatReadWell)
{
    const EQ3ParameterList list;
    // On the sync rate, 4 reads "2bars" and 10 reads "1/4", matching the sync lengths 2.0 and 0.25
    // that the kernel tests expect.
    EXPECT_EQ (list.getDSPParameter (LfoASyncRate)->stringFromValue (4.0f), "2bars");
    EXPECT_EQ (list.getDSPParameter (LfoASyncRate)->stringFromValue (10.0f), "1/4");
    EXPECT_EQ (list.getDSPParameter (LfoADestination)->stringFromValue (6.0f), "LFO B Rate");
    EXPECT_EQ (list.getDSPParameter (LfoADestination)->stringFromValue (7.0f), "LFO B Amount");
    EXPECT_EQ (list.getDSPParameter (LfoBDestination)->stringFromValue (5.0f), "Low Gain");
    EXPECT_EQ (list.getDSPParameter (LfoBSyncMode)->stringFromValue (1.0f), "Free");
    EXPECT_EQ (list.getDSPParameter (LfoAType)->stringFromValue (3.0f), "Saw Down");
    EXPECT_EQ (list.getDSPParameter (OutputHigh)->stringFromValue (2.0f), "Output 3");
    // LFO B's destination stops at 5, matching its group of six destinations.
    EXPECT_EQ (list.getDSPParameter (LfoBDestination)->max, 5.0f);
    EXPECT_EQ (list.getDSPParameter (LowFrequency)->stringFromValue (250.0f), "250Hz");
    EXPECT_EQ (list.getDSPParameter (LfoAFreeRate)->stringFromValue (1.0f), "1.00Hz");
    EXPECT_EQ (list.getDSPParameter (MuteMid)->stringFromValue (1.0f), "On");

    // The identifiers stay (hosts, presets and states store them); people read the labels.
    const std::pair<Index, const char*> labels[] = {{LowFrequency, "Low Crossover"}, {MuteMid, "Mid Mute"}, {OutputLow, "Low Output Bus"}, {LfoBFreeRate, "LFO B Rate"}, {LfoASyncRate, "LFO A Beat Rate"}, {LfoAMeter, "LFO A Meter"}};
    for (const auto& [index, label] : labels)
        EXPECT_EQ (list.getEntries()[index]->getReadableName(), label);
    // The identifier keeps its EQ prefix while the label reads differently.
    EXPECT_EQ (list.getEntries()[LowFrequency]->name, "EQLowFrequency");
    // Every entry, meters included, must have a non-empty label.
    for (const auto& entry : list.getEntries())
        EXPECT_FALSE (entry->label.empty()) << entry->name;
}
