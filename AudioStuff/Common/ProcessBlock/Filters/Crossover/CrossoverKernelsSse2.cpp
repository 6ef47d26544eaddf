// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverKernels.h"

const CrossoverLanes::Kernels CrossoverLanes::sse2Kernels{runCascade<4>, decibelFactors<4>, finishBands<4>};
