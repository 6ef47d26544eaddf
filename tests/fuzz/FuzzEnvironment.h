#pragma once

#include <juce_core/juce_core.h>

/** What a fuzz target that builds presets or processors needs before its first input: a private
    temporary data root (WAVOLO_DATA_ROOT and HOME point below it, so the real home folder is never
    touched) and a message manager whose thread is the fuzzing thread. The data root is deleted when
    the process exits. */
namespace FuzzEnvironment
{
/** Sets everything up once; later calls do nothing. Call it first in LLVMFuzzerTestOneInput. */
void install();
} // namespace FuzzEnvironment
