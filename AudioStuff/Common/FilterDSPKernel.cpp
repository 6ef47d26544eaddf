#include "AudioStuff/Common/FilterDSPKernel.h"

FilterDSPKernel::FilterDSPKernel()
{
    inputBuses.reserve (maxBuses);
    outputBuses.reserve (maxBuses);
}

void FilterDSPKernel::setBuffers (const std::vector<BufferList>& inputs, const std::vector<BufferList>& outputs)
{
    // Assignment reuses the reserved storage, so the audio thread does not allocate here.
    inputBuses.assign (inputs.begin(), inputs.end());
    outputBuses.assign (outputs.begin(), outputs.end());
}

bool FilterDSPKernel::acceptsMidi()
{
    return false;
}
