#pragma once

#include "AudioStuff/Common/ProcessBlock/ProcessBlock.h"

/** A signal block that keeps its state apart for each channel: `process` works on one channel
    in place and uses that channel's state. ParametersType is the block's control record, passed
    by value. */
template <typename ParametersType>
class MultiChannelProcessBlock : public ProcessBlock
{
public:
    /** Processes `frames` samples of `channel` (below the initialised channel count) in place.
        Audio thread. */
    virtual void process (float* buffer, unsigned long frames, unsigned long channel, ParametersType parameters) = 0;
};
