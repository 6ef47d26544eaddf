#pragma once

#include "AudioStuff/Common/Parameters/ParameterBase.h"

/** A UI-only entry (such as an LFO meter): an index and a name but no value. The kernel writes one
    float per audio channel into its two-float feedback slot. */
class ParameterUI : public ParameterBase
{
public:
    /** Creates the entry with a feedback slot of 2 floats. */
    ParameterUI (int32_t index, std::string name);
};
