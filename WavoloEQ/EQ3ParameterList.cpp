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

    addLfo (templates, lfoAIndices, "LFOA", templates.firstLfoDestination);
    addLfo (templates, lfoBIndices, "LFOB", templates.lfoDestination);
}

void EQ3ParameterList::addLfo (const ParameterTemplates& templates, const LfoIndices& lfo, const std::string& prefix, const ParameterTemplate& destinations)
{
    addTemplate (lfo.amount, prefix + "Amount", templates.percent, 0.0f);
    addTemplate (lfo.destination, prefix + "Destination", destinations, 0.0f);
    addTemplate (lfo.freeRate, prefix + "FreeRate", templates.freeRate, 1.0f);
    addTemplate (lfo.syncRate, prefix + "SyncRate", templates.syncRate, 4.0f);
    addTemplate (lfo.syncMode, prefix + "SyncMode", templates.syncMode, 0.0f);
    addTemplate (lfo.offset, prefix + "Offset", templates.offset, 0.0f);
    addTemplate (lfo.phase, prefix + "Phase", templates.phase, 0.0f);
    addTemplate (lfo.type, prefix + "Type", templates.lfoType, 0.0f);
    addUI (lfo.meter, prefix + "Meter");
}

std::vector<uint64_t> EQ3ParameterList::getFavourites() const
{
    return {GainLow, GainMid, GainHigh, LowFrequency};
}

std::vector<uint64_t> EQ3ParameterList::getUnrandomizable() const
{
    return {OutputLow, OutputMid, OutputHigh, MuteLow, MuteMid, MuteHigh};
}
