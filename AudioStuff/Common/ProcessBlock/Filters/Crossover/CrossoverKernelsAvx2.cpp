// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/ProcessBlock/Filters/Crossover/CrossoverKernels.h"

const CrossoverLanes::Kernels CrossoverLanes::avx2Kernels{runCascade<8>, decibelFactors<8>, finishBands<8>};
