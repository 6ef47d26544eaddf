/*
 * Builds the product's 29-slot parameter table by registering every slot, each with an explicit
 * index, from one set of templates. Most slots take a template and a default value; the two meter
 * slots take only a name. The 29 given to ParameterList matches indices 0 to 28 used below.
 */
#include "helpers/ProductParameterList.h"

#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

ProductParameterList::ProductParameterList()
    : ParameterList (29)
{
    // The templates supply each parameter's range and kind; each addTemplate call pairs one with a
    // name and a default.
    const ParameterTemplates t;

    addTemplate (0, "EQLowFrequency", t.crossoverFrequency, 250.0f);
    addTemplate (1, "EQHighFrequency", t.crossoverFrequency, 2500.0f);
    addTemplate (2, "EQGainLow", t.gain, 0.0f);
    addTemplate (3, "EQGainMid", t.gain, 0.0f);
    addTemplate (4, "EQGainHigh", t.gain, 0.0f);
    addTemplate (5, "EQOutputLow", t.output, 0.0f);
    addTemplate (6, "EQOutputMid", t.output, 0.0f);
    addTemplate (7, "EQOutputHigh", t.output, 0.0f);
    addTemplate (8, "EQMuteLow", t.onOffSmooth, 0.0f);
    addTemplate (9, "EQMuteMid", t.onOffSmooth, 0.0f);
    addTemplate (10, "EQMuteHigh", t.onOffSmooth, 0.0f);

    addTemplate (16, "LFOAAmount", t.percent, 0.0f);
    // LFO A's destination uses firstLfoDestination, while LFO B's uses lfoDestination.
    addTemplate (17, "LFOADestination", t.firstLfoDestination, 0.0f);
    addTemplate (12, "LFOAFreeRate", t.freeRate, 1.0f);
    addTemplate (13, "LFOASyncRate", t.syncRate, 4.0f);
    addTemplate (11, "LFOASyncMode", t.syncMode, 0.0f);
    addTemplate (14, "LFOAOffset", t.offset, 0.0f);
    addTemplate (15, "LFOAPhase", t.phase, 0.0f);
    addTemplate (18, "LFOAType", t.lfoType, 0.0f);
    // Meter slots get no template or default value, unlike every other slot.
    addUI (19, "LFOAMeter");

    addTemplate (25, "LFOBAmount", t.percent, 0.0f);
    addTemplate (26, "LFOBDestination", t.lfoDestination, 0.0f);
    addTemplate (21, "LFOBFreeRate", t.freeRate, 1.0f);
    addTemplate (22, "LFOBSyncRate", t.syncRate, 4.0f);
    addTemplate (20, "LFOBSyncMode", t.syncMode, 0.0f);
    addTemplate (23, "LFOBOffset", t.offset, 0.0f);
    addTemplate (24, "LFOBPhase", t.phase, 0.0f);
    addTemplate (27, "LFOBType", t.lfoType, 0.0f);
    addUI (28, "LFOBMeter");
}

std::vector<uint64_t> ProductParameterList::getFavourites() const
{
    // By index: 2, 3 and 4 are EQGainLow, EQGainMid and EQGainHigh, and 0 is EQLowFrequency.
    return { 2, 3, 4, 0 };
}
