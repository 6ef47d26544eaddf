#include "WavoloEQ/EQ3ParameterList.h"

#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "WavoloEQ/EQ3Parameter.h"

using namespace EQ3Parameter;

EQ3ParameterList::EQ3ParameterList()
    : ParameterList (count)
{
    const ParameterTemplates templates;

    // Identifiers never change (hosts, presets and states store them); the labels are what hosts
    // list and the editor shows.
    addTemplate (LowFrequency, "EQLowFrequency", templates.crossoverFrequency, 250.0f, "Low Crossover");
    addTemplate (HighFrequency, "EQHighFrequency", templates.crossoverFrequency, 2500.0f, "High Crossover");
    addTemplate (GainLow, "EQGainLow", templates.gain, 0.0f, "Low Gain");
    addTemplate (GainMid, "EQGainMid", templates.gain, 0.0f, "Mid Gain");
    addTemplate (GainHigh, "EQGainHigh", templates.gain, 0.0f, "High Gain");
    addTemplate (OutputLow, "EQOutputLow", templates.output, 0.0f, "Low Output Bus");
    addTemplate (OutputMid, "EQOutputMid", templates.output, 0.0f, "Mid Output Bus");
    addTemplate (OutputHigh, "EQOutputHigh", templates.output, 0.0f, "High Output Bus");
    addTemplate (MuteLow, "EQMuteLow", templates.onOffSmooth, 0.0f, "Low Mute");
    addTemplate (MuteMid, "EQMuteMid", templates.onOffSmooth, 0.0f, "Mid Mute");
    addTemplate (MuteHigh, "EQMuteHigh", templates.onOffSmooth, 0.0f, "High Mute");

    addTemplate (LfoAAmount, "LFOAAmount", templates.percent, 0.0f, "LFO A Amount");
    addTemplate (LfoADestination, "LFOADestination", templates.firstLfoDestination, 0.0f, "LFO A Target");
    addTemplate (LfoAFreeRate, "LFOAFreeRate", templates.freeRate, 1.0f, "LFO A Rate");
    addTemplate (LfoASyncRate, "LFOASyncRate", templates.syncRate, 4.0f, "LFO A Beat Rate");
    addTemplate (LfoASyncMode, "LFOASyncMode", templates.syncMode, 0.0f, "LFO A Sync");
    addTemplate (LfoAOffset, "LFOAOffset", templates.offset, 0.0f, "LFO A Offset");
    addTemplate (LfoAPhase, "LFOAPhase", templates.phase, 0.0f, "LFO A Stereo Phase");
    addTemplate (LfoAType, "LFOAType", templates.lfoType, 0.0f, "LFO A Shape");
    addUI (LfoAMeter, "LFOAMeter", "LFO A Meter");

    addTemplate (LfoBAmount, "LFOBAmount", templates.percent, 0.0f, "LFO B Amount");
    addTemplate (LfoBDestination, "LFOBDestination", templates.lfoDestination, 0.0f, "LFO B Target");
    addTemplate (LfoBFreeRate, "LFOBFreeRate", templates.freeRate, 1.0f, "LFO B Rate");
    addTemplate (LfoBSyncRate, "LFOBSyncRate", templates.syncRate, 4.0f, "LFO B Beat Rate");
    addTemplate (LfoBSyncMode, "LFOBSyncMode", templates.syncMode, 0.0f, "LFO B Sync");
    addTemplate (LfoBOffset, "LFOBOffset", templates.offset, 0.0f, "LFO B Offset");
    addTemplate (LfoBPhase, "LFOBPhase", templates.phase, 0.0f, "LFO B Stereo Phase");
    addTemplate (LfoBType, "LFOBType", templates.lfoType, 0.0f, "LFO B Shape");
    addUI (LfoBMeter, "LFOBMeter", "LFO B Meter");
}

std::vector<uint64_t> EQ3ParameterList::getFavourites() const
{
    return {GainLow, GainMid, GainHigh, LowFrequency};
}

std::vector<uint64_t> EQ3ParameterList::getUnrandomizable() const
{
    return {OutputLow, OutputMid, OutputHigh, MuteLow, MuteMid, MuteHigh};
}
