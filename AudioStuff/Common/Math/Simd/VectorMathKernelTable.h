#pragma once

/** The array functions of VectorMath compiled for one instruction set. */
struct VectorMathKernelTable
{
    void (*exp) (const float* a, float* c, unsigned long n);
    void (*sin) (const float* a, float* c, unsigned long n);
    void (*sinOfAffine) (const float* a, float scale, float offset, float* c, unsigned long n);
    bool (*isUniform) (const float* values, unsigned long n);
    void (*cyclePositions) (const float* offsetPercent, float* out, unsigned long n, double framesToBeats, float firstBeat, float lagBeats, float period);
    void (*frac) (float* a, unsigned long n);
    void (*wrappedRamp) (float start, float step, float* c, unsigned long n);
    void (*shiftedFractions) (const float* a, const float* b, float s, float* c, unsigned long n);
    void (*mulMulScalarAdd) (const float* a, const float* b, float s, const float* c, float* e, unsigned long n);
};

/** The same method one value at a time (the scalar path), compiled for the baseline. */
extern const VectorMathKernelTable vectorMathScalar;

/** The tables compiled for SSE2, AVX2 and AVX-512F. Use each only where the CPU supports it. */
extern const VectorMathKernelTable vectorMathSse2;
extern const VectorMathKernelTable vectorMathAvx2;
extern const VectorMathKernelTable vectorMathAvx512;
