// Compiled with the instruction set of its name and without fused multiply-adds (see CMakeLists.txt).
#include "AudioStuff/Common/Math/Simd/VectorMathKernels.h"

const VectorMathKernelTable vectorMathScalar = vectorMathKernels<1>;
const VectorMathKernelTable vectorMathSse2 = vectorMathKernels<4>;
