// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/Math/Simd/VectorMathKernels.h"

const VectorMathKernelTable vectorMathAvx2 = vectorMathKernels<8>;
