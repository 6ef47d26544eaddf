// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/Math/Simd/VectorMathKernels.h"

const VectorMathKernelTable vectorMathAvx512 = vectorMathKernels<16>;
