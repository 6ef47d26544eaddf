#pragma once

#include "AudioStuff/Common/Parameters/ParameterList.h"

/** The product's 29-entry parameter table (27 DSP parameters and the two LFO meters), built from
    the product templates in the kernel's order, for tests that need the real identifiers, ranges
    and destination groups without a kernel. */
class ProductParameterList : public ParameterList
{
public:
    ProductParameterList();

    /** The gains and the low crossover, like the product's list. */
    std::vector<uint64_t> getFavourites() const override;
};
