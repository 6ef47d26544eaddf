#pragma once

#include "AudioStuff/Common/Parameters/ParameterList.h"
#include "WavoloEQ/EQ3Parameter.h"

#include <string>

struct ParameterTemplates;

/** The 29 parameters of the three-band equaliser and its two LFOs (see EQ3Parameter for the
    indices). Within each LFO the entries are added in the order amount, destination, free rate,
    sync rate, sync mode, offset, phase, type, meter, which is the order of getDSPParameters(). */
class EQ3ParameterList : public ParameterList
{
public:
    /** Creates every entry with its template, default and readable label. */
    EQ3ParameterList();

    /** The three band gains and the low crossover: 2, 3, 4, 0. */
    std::vector<uint64_t> getFavourites() const override;

    /** The band outputs and mutes, 5 to 10, which randomisation leaves alone. */
    std::vector<uint64_t> getUnrandomizable() const override;

private:
    /** Adds a crossover frequency with a one-float feedback slot: the kernel reports there, in Hz,
        where an LFO has taken it, and NaN while no LFO moves it. */
    void addCrossover (unsigned long index, std::string name, const ParameterTemplates& templates, float defaultHz, std::string label);

    /** Adds the entries of one LFO, identified "<prefix>Amount" and so on, in the order above,
        with `destinations` as the template of its destination selector. */
    void addLfo (const ParameterTemplates& templates, const EQ3Parameter::LfoIndices& lfo, const std::string& prefix, const std::string& labelPrefix,
                 const ParameterTemplate& destinations);
};
