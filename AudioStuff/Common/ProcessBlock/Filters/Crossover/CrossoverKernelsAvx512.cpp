// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverKernels.h"

const CrossoverLanes::Kernels CrossoverLanes::avx512Kernels{runCascade<16>, decibelFactors<16>, finishBands<16>};
