#pragma once

#include "AudioStuff/Common/ProcessBlock/ProcessBlock.h"

/** A signal block that keeps no per-channel state: each `process` call works on one channel
    in place. ParametersType is the block's control record, passed by value. */
template <typename ParametersType>
class MonoProcessBlock : public ProcessBlock
{
public:
    /** Processes `frames` samples of one channel in place. Audio thread. */
    virtual void process (float* buffer, unsigned long frames, ParametersType parameters) = 0;
};
