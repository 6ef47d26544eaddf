#pragma once

#include <cstdint>

/** The response of a biquad section. The values are stored and compared as integers. */
enum class BiquadFilterType : std::int32_t
{
    LowPass = 0,   ///< second-order low-pass
    HighPass = 1,  ///< second-order high-pass
    BandPass = 2,  ///< band-pass, 0 dB at the centre
    Notch = 3,     ///< notch
    Peak = 4,      ///< peaking equaliser, boost or cut given by the gain
    LowShelf = 5,  ///< low shelf, boost or cut given by the Q argument
    HighShelf = 6, ///< high shelf, boost or cut given by the Q argument
    AllPass = 7    ///< all-pass
};
