#include "WavoloEQ/EQ3ParameterList.h"

#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "WavoloEQ/EQ3Parameter.h"

using namespace EQ3Parameter;

EQ3ParameterList::EQ3ParameterList()
    : ParameterList (count)
{
    const ParameterTemplates templates;

    addTemplate (LowFrequency, "EQLowFrequency", templates.crossoverFrequency, 250.0f);
    addTemplate (HighFrequency, "EQHighFrequency", templates.crossoverFrequency, 2500.0f);
    addTemplate (GainLow, "EQGainLow", templates.gain, 0.0f);
    addTemplate (GainMid, "EQGainMid", templates.gain, 0.0f);
    addTemplate (GainHigh, "EQGainHigh", templates.gain, 0.0f);
    addTemplate (OutputLow, "EQOutputLow", templates.output, 0.0f);
    addTemplate (OutputMid, "EQOutputMid", templates.output, 0.0f);
    addTemplate (OutputHigh, "EQOutputHigh", templates.output, 0.0f);
    addTemplate (MuteLow, "EQMuteLow", templates.onOffSmooth, 0.0f);
    addTemplate (MuteMid, "EQMuteMid", templates.onOffSmooth, 0.0f);
    addTemplate (MuteHigh, "EQMuteHigh", templates.onOffSmooth, 0.0f);

    addTemplate (LfoAAmount, "LFOAAmount", templates.percent, 0.0f);
    addTemplate (LfoADestination, "LFOADestination", templates.firstLfoDestination, 0.0f);
    addTemplate (LfoAFreeRate, "LFOAFreeRate", templates.freeRate, 1.0f);
    addTemplate (LfoASyncRate, "LFOASyncRate", templates.syncRate, 4.0f);
    addTemplate (LfoASyncMode, "LFOASyncMode", templates.syncMode, 0.0f);
    addTemplate (LfoAOffset, "LFOAOffset", templates.offset, 0.0f);
    addTemplate (LfoAPhase, "LFOAPhase", templates.phase, 0.0f);
    addTemplate (LfoAType, "LFOAType", templates.lfoType, 0.0f);
    addUI (LfoAMeter, "LFOAMeter");

    addTemplate (LfoBAmount, "LFOBAmount", templates.percent, 0.0f);
    addTemplate (LfoBDestination, "LFOBDestination", templates.lfoDestination, 0.0f);
    addTemplate (LfoBFreeRate, "LFOBFreeRate", templates.freeRate, 1.0f);
    addTemplate (LfoBSyncRate, "LFOBSyncRate", templates.syncRate, 4.0f);
    addTemplate (LfoBSyncMode, "LFOBSyncMode", templates.syncMode, 0.0f);
    addTemplate (LfoBOffset, "LFOBOffset", templates.offset, 0.0f);
    addTemplate (LfoBPhase, "LFOBPhase", templates.phase, 0.0f);
    addTemplate (LfoBType, "LFOBType", templates.lfoType, 0.0f);
    addUI (LfoBMeter, "LFOBMeter");
}

std::vector<uint64_t> EQ3ParameterList::getFavourites() const
{
    return {GainLow, GainMid, GainHigh, LowFrequency};
}

std::vector<uint64_t> EQ3ParameterList::getUnrandomizable() const
{
    return {OutputLow, OutputMid, OutputHigh, MuteLow, MuteMid, MuteHigh};
}
