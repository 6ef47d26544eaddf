/*
 * Builds the equaliser's 29 parameter entries, each at its EQ3Parameter index, from the shared
 * ParameterTemplates, and answers which entries the editor favours and which randomisation skips.
 * The constructor adds the crossovers through addCrossover, because only they carry a feedback
 * float. It adds the gains, outputs and mutes directly. Each LFO goes through addLfo with its own
 * index set and name prefix, so LFO A and B differ only in those and in their destination
 * template.
 */
#include "WavoloEQ/EQ3ParameterList.h"

#include "AudioStuff/Common/Parameters/ParameterTemplates.h"
#include "WavoloEQ/EQ3Parameter.h"

#include <memory>

using namespace EQ3Parameter;

EQ3ParameterList::EQ3ParameterList()
    : ParameterList (count)
{
    const ParameterTemplates templates;

    // Identifiers never change (hosts, presets and states store them); the labels are what hosts
    // list and the editor shows.
    constexpr float defaultLowCrossoverHz = 250.0f, defaultHighCrossoverHz = 2500.0f;
    addCrossover (LowFrequency, "EQLowFrequency", templates, defaultLowCrossoverHz, "Low Crossover");
    addCrossover (HighFrequency, "EQHighFrequency", templates, defaultHighCrossoverHz, "High Crossover");
    addTemplate (GainLow, "EQGainLow", templates.gain, 0.0f, "Low Gain");
    addTemplate (GainMid, "EQGainMid", templates.gain, 0.0f, "Mid Gain");
    addTemplate (GainHigh, "EQGainHigh", templates.gain, 0.0f, "High Gain");
    addTemplate (OutputLow, "EQOutputLow", templates.output, 0.0f, "Low Output Bus");
    addTemplate (OutputMid, "EQOutputMid", templates.output, 0.0f, "Mid Output Bus");
    addTemplate (OutputHigh, "EQOutputHigh", templates.output, 0.0f, "High Output Bus");
    addTemplate (MuteLow, "EQMuteLow", templates.onOffSmooth, 0.0f, "Low Mute");
    addTemplate (MuteMid, "EQMuteMid", templates.onOffSmooth, 0.0f, "Mid Mute");
    addTemplate (MuteHigh, "EQMuteHigh", templates.onOffSmooth, 0.0f, "High Mute");

    // LFO A gets firstLfoDestination and B gets lfoDestination. Per the Destination comment, only
    // A's menu reaches the lfoBRate and lfoBAmount choices.
    addLfo (templates, lfoAIndices, "LFOA", "LFO A", templates.firstLfoDestination);
    addLfo (templates, lfoBIndices, "LFOB", "LFO B", templates.lfoDestination);
}

void EQ3ParameterList::addCrossover (unsigned long index, std::string name, const ParameterTemplates& templates, float defaultHz, std::string label)
{
    // One feedback float: where an LFO has taken the crossover, in Hz (NaN while none moves it).
    constexpr unsigned long feedbackFloats = 1;
    // The index is narrowed to int32_t for Parameter; every index is below count (29), so it fits.
    auto parameter = std::make_unique<Parameter> (static_cast<int32_t> (index), std::move (name), templates.crossoverFrequency, defaultHz, feedbackFloats);
    parameter->label = std::move (label);
    addParameter (std::move (parameter));
}

void EQ3ParameterList::addLfo (const ParameterTemplates& templates, const LfoIndices& lfo, const std::string& prefix, const std::string& labelPrefix,
                               const ParameterTemplate& destinations)
{
    addTemplate (lfo.amount, prefix + "Amount", templates.percent, 0.0f, labelPrefix + " Amount");
    addTemplate (lfo.destination, prefix + "Destination", destinations, 0.0f, labelPrefix + " Target");
    addTemplate (lfo.freeRate, prefix + "FreeRate", templates.freeRate, 1.0f, labelPrefix + " Rate");
    addTemplate (lfo.syncRate, prefix + "SyncRate", templates.syncRate, 4.0f, labelPrefix + " Beat Rate");
    addTemplate (lfo.syncMode, prefix + "SyncMode", templates.syncMode, 0.0f, labelPrefix + " Sync");
    addTemplate (lfo.offset, prefix + "Offset", templates.offset, 0.0f, labelPrefix + " Offset");
    addTemplate (lfo.phase, prefix + "Phase", templates.phase, 0.0f, labelPrefix + " Stereo Phase");
    addTemplate (lfo.type, prefix + "Type", templates.lfoType, 0.0f, labelPrefix + " Shape");
    // The meter goes through addUI rather than a template: it gets an identifier and a label but
    // no range or default here.
    addUI (lfo.meter, prefix + "Meter", labelPrefix + " Meter");
}

std::vector<uint64_t> EQ3ParameterList::getFavourites() const
{
    // Returned in this order, not index order: LowFrequency (0) comes last.
    return {GainLow, GainMid, GainHigh, LowFrequency};
}

std::vector<uint64_t> EQ3ParameterList::getUnrandomizable() const
{
    // The crossovers, gains and every LFO entry are left out of this list, so randomising moves
    // them.
    return {OutputLow, OutputMid, OutputHigh, MuteLow, MuteMid, MuteHigh};
}
