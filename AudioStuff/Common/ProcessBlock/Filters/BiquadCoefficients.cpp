/*
 * Computes biquad coefficients by the bilinear transform and evaluates their magnitude response.
 * poleTerms works out the prewarped corner and shared denominator once. setLowPass and setHighPass
 * build on those terms for both calculateParams and calculateCrossoverPair, so a crossover pair
 * equals two separate calls. magnitudeForFrequency reads whatever coefficients were last stored.
 */
#include "AudioStuff/Common/ProcessBlock/Filters/BiquadCoefficients.h"

#include <cmath>
#include <numbers>

// With f = sampleRate / 4 and q = 0 dB: angle pi/4, K = KK = 1, V = KV = 1, N = 1/3, poleA1 = 0,
// poleA2 = 1/3.
BiquadCoefficients::PoleTerms BiquadCoefficients::poleTerms (float frequency, float q, float sampleRate) noexcept
{
    // Prewarped corner: the angle is formed in double and rounded before the single-precision tan.
    const auto angle = static_cast<float> (std::numbers::pi * static_cast<double> (frequency) / static_cast<double> (sampleRate));
    PoleTerms t;
    t.K = std::tan (angle);
    t.KK = t.K * t.K;
    constexpr float decibelsPerDecade = 20.0f; // of amplitude
    t.V = std::pow (10.0f, q / decibelsPerDecade);
    t.KV = t.K / t.V;
    t.N = 1.0f / (1.0f + t.KV + t.KK);
    t.poleA1 = 2.0f * (t.KK - 1.0f) * t.N;
    t.poleA2 = (1.0f - t.KV + t.KK) * t.N;
    return t;
}

void BiquadCoefficients::setLowPass (const PoleTerms& t) noexcept
{
    // With those terms b0 = b2 = 1/3 and b1 = 2/3, so the DC gain (b0 + b1 + b2) / (1 + a1 + a2)
    // is (4/3) / (4/3) = 1.
    b0 = t.KK * t.N;
    b1 = 2.0f * b0;
    b2 = b0;
    a1 = t.poleA1;
    a2 = t.poleA2;
}

void BiquadCoefficients::setHighPass (const PoleTerms& t) noexcept
{
    // The numerator sums to 0 at DC, giving a zero there, while the gain at Nyquist works out to
    // 4N / 4N = 1.
    b0 = t.N;
    b1 = -2.0f * t.N;
    b2 = t.N;
    a1 = t.poleA1;
    a2 = t.poleA2;
}

void BiquadCoefficients::calculateCrossoverPair (float frequency, float q, BiquadCoefficients& lowPass, BiquadCoefficients& highPass) noexcept
{
    // Both sections use the low-pass's sample rate; highPass.sampleRate is not read.
    const auto terms = poleTerms (frequency, q, lowPass.sampleRate);
    lowPass.setLowPass (terms);
    highPass.setHighPass (terms);
}

void BiquadCoefficients::calculateParams (float frequency, float q, float gain, BiquadFilterType type) noexcept
{
    const auto terms = poleTerms (frequency, q, sampleRate);
    const float K = terms.K;
    const float KK = terms.KK;
    const float KV = terms.KV;

    // Boost factor of the peak (from the gain) and of the shelves (from the Q argument), worked
    // out only for them.
    const bool boosts = type == BiquadFilterType::Peak || type == BiquadFilterType::LowShelf || type == BiquadFilterType::HighShelf;
    // h is the dB amount that sets the boost: gain for Peak, q for the shelves; for the other
    // types G stays 1.
    const float h = type == BiquadFilterType::Peak ? gain : q;
    const bool isBoost = h >= 0.0f;
    // G = 10^(|h| / 20) is at least 1 and the sign of h only picks boost or cut: h = 6 and h = -6
    // both give G near 1.995.
    const auto G = boosts ? static_cast<float> (std::pow (10.0, std::fabs (static_cast<double> (h)) / 20.0)) : 1.0f;

    // The shelves' square-root terms are evaluated in double; each coefficient is rounded once.
    const double root2K = std::numbers::sqrt2 * K;
    // root2K gives the shelves the denominator 1 + sqrt 2 K + K^2, their fixed Q of 1/sqrt 2;
    // root2GK scales that term on the boosted side.
    const double root2GK = boosts ? std::sqrt (2.0 * G) * K : 0.0;

    // Terms shared by the types whose denominator is 1 + K/V + K^2.
    const float N = terms.N;
    const float poleA1 = terms.poleA1;
    const float poleA2 = terms.poleA2;

    switch (type)
    {
        case BiquadFilterType::LowPass:
            setLowPass (terms);
            break;
        case BiquadFilterType::HighPass:
            setHighPass (terms);
            break;
        case BiquadFilterType::BandPass:
        {
            // b1 = 0 and b2 = -b0 make the numerator vanish both at DC (b0 + b1 + b2) and at
            // Nyquist (b0 - b1 + b2).
            b0 = KV * N;
            b1 = 0.0f;
            b2 = -b0;
            a1 = poleA1;
            a2 = poleA2;
            break;
        }
        case BiquadFilterType::Notch:
        {
            // Since b0 = b2, the zeros lie on the unit circle, at the corner frequency; b1 equals
            // poleA1 because both are 2 (K^2 - 1) N.
            b0 = (1.0f + KK) * N;
            b1 = poleA1;
            b2 = b0;
            a1 = poleA1;
            a2 = poleA2;
            break;
        }
        case BiquadFilterType::Peak:
        {
            if (isBoost)
            {
                b0 = (1.0f + G * KV + KK) * N;
                b1 = poleA1;
                b2 = (1.0f - G * KV + KK) * N;
                a1 = poleA1;
                a2 = poleA2;
            }
            else
            {
                // The cut swaps the boost's numerator and denominator, so a cut of x dB is the
                // exact inverse of a boost of x dB at the same frequency and Q.
                const float cutN = 1.0f / (1.0f + G * KV + KK);
                b0 = (1.0f + KV + KK) * cutN;
                b1 = 2.0f * (KK - 1.0f) * cutN;
                b2 = (1.0f - KV + KK) * cutN;
                a1 = b1;
                a2 = (1.0f - G * KV + KK) * cutN;
            }
            break;
        }
        case BiquadFilterType::LowShelf:
        {
            if (isBoost)
            {
                // At DC the coefficients sum to 4 G K^2 over 4 K^2, a gain of G, and at Nyquist to
                // 4 over 4, a gain of 1.
                const auto shelfN = static_cast<float> (1.0 / (1.0 + root2K + KK));
                b0 = static_cast<float> ((1.0 + root2GK + G * KK) * shelfN);
                b1 = 2.0f * (G * KK - 1.0f) * shelfN;
                b2 = static_cast<float> ((1.0 - root2GK + G * KK) * shelfN);
                a1 = 2.0f * (KK - 1.0f) * shelfN;
                a2 = static_cast<float> ((1.0 - root2K + KK) * shelfN);
            }
            else
            {
                // As for the peak, the cut swaps the boost's numerator and denominator, inverting
                // its response.
                const auto shelfN = static_cast<float> (1.0 / (1.0 + root2GK + G * KK));
                b0 = static_cast<float> ((1.0 + root2K + KK) * shelfN);
                b1 = 2.0f * (KK - 1.0f) * shelfN;
                b2 = static_cast<float> ((1.0 - root2K + KK) * shelfN);
                a1 = 2.0f * (G * KK - 1.0f) * shelfN;
                a2 = static_cast<float> ((1.0 - root2GK + G * KK) * shelfN);
            }
            break;
        }
        case BiquadFilterType::HighShelf:
        {
            if (isBoost)
            {
                const auto shelfN = static_cast<float> (1.0 / (1.0 + root2K + KK));
                // The mirror of the low shelf: gain 1 at DC and G at Nyquist.
                b0 = static_cast<float> ((G + root2GK + KK) * shelfN);
                b1 = 2.0f * (KK - G) * shelfN;
                b2 = static_cast<float> ((G - root2GK + KK) * shelfN);
                a1 = 2.0f * (KK - 1.0f) * shelfN;
                a2 = static_cast<float> ((1.0 - root2K + KK) * shelfN);
            }
            else
            {
                const auto shelfN = static_cast<float> (1.0 / (G + root2GK + KK));
                b0 = static_cast<float> ((1.0 + root2K + KK) * shelfN);
                b1 = 2.0f * (KK - 1.0f) * shelfN;
                b2 = static_cast<float> ((1.0 - root2K + KK) * shelfN);
                a1 = 2.0f * (KK - G) * shelfN;
                a2 = static_cast<float> ((G - root2GK + KK) * shelfN);
            }
            break;
        }
        case BiquadFilterType::AllPass:
        {
            // The numerator is the denominator reversed, which keeps the magnitude at 1 for every
            // frequency and changes only the phase.
            b0 = poleA2;
            b1 = poleA1;
            b2 = 1.0f;
            a1 = poleA1;
            a2 = poleA2;
            break;
        }
        default:
            break;
    }
}

// x = 0 gives the DC gain and x = 1 the Nyquist gain; for the low-pass worked above, x = 0 gives
// (4/3) / (4/3) = 1.
double BiquadCoefficients::magnitudeForFrequency (double x) const noexcept
{
    // |b0 z^2 + b1 z + b2| / |z^2 + a1 z + a2| on the unit circle, z = e^(j pi x).
    const double w = std::numbers::pi * x;
    const double c = std::cos (w);
    const double s = std::sin (w);
    const double cos2 = c * c - s * s;
    const double sin2 = 2.0 * c * s;

    const double numeratorReal = b0 * cos2 + b1 * c + b2;
    const double numeratorImaginary = b0 * sin2 + b1 * s;
    const double denominatorReal = cos2 + a1 * c + a2;
    const double denominatorImaginary = sin2 + a1 * s;

    return std::hypot (numeratorReal, numeratorImaginary) / std::hypot (denominatorReal, denominatorImaginary);
}
