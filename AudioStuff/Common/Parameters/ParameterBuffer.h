#pragma once

#include "AudioStuff/Common/Math/Accelerate/Buffer.h"

#include <cstdint>
#include <memory>
#include <vector>

/** The per-frame values of one parameter for the current block, and optional per-voice copies
    that modulation sources add into. */
struct ParameterBuffer
{
    /** The parameter's values for this block (its ramper's buffer), or null; not owned. */
    float* values = nullptr;

    /** `values` holds one value over the block. */
    bool held = false;

    /** Per-voice copies exist. */
    bool modulated = false;

    /** The per-voice copies, 4096 floats each. */
    std::vector<std::unique_ptr<Buffer<float>>> voiceBuffers;

    /** Copy i already holds this block's values. */
    std::unique_ptr<bool[]> voiceFilled;

    /** Number of copies; 1 when not modulated. */
    uint64_t copyCount = 1;
};
