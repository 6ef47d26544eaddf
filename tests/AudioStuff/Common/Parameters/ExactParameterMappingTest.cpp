#include "AudioStuff/Common/Parameters/ExactParameterMapping.h"
#include "AudioStuff/Common/Parameters/Parameter.h"
#include "AudioStuff/Common/Parameters/ParameterTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <xmmintrin.h>

namespace
{
// Made on first use: the destination groups it reads are built at program start.
const ParameterTemplates& templates()
{
    static const ParameterTemplates made;
    return made;
}

struct ExactCase
{
    const char* shape;
    const ParameterTemplate& parameterTemplate;
    float value;
};

Parameter parameterOf (const ParameterTemplate& parameterTemplate)
{
    return {0, "P", parameterTemplate, parameterTemplate.min, 0};
}
} // namespace

// Defaults, values people type and preset values come back exactly from their positions, across
// the curves and the linear ranges, ends included.
TEST (ExactParameterMapping, ValuesPeopleSetComeBackExactly)
{
    const ExactCase cases[] = {
        {"gain", templates().gain, 0.0f},
        {"gain", templates().gain, -6.0f},
        {"gain", templates().gain, 3.5f},
        {"gain", templates().gain, -0.1f},
        {"gain", templates().gain, -60.0f},
        {"gain", templates().gain, 24.0f},
        {"crossover", templates().crossoverFrequency, 250.0f},
        {"crossover", templates().crossoverFrequency, 2500.0f},
        {"crossover", templates().crossoverFrequency, 1200.0f},
        {"crossover", templates().crossoverFrequency, 120.5f},
        {"crossover", templates().crossoverFrequency, 50.0f},
        {"crossover", templates().crossoverFrequency, 18000.0f},
        {"free rate", templates().freeRate, 1.0f},
        {"free rate", templates().freeRate, 0.3f},
        {"free rate", templates().freeRate, 0.025f},
        {"free rate", templates().freeRate, 10.0f},
        {"percent", templates().percent, 33.0f},
        {"percent", templates().percent, 12.5f},
        {"phase", templates().phase, -90.0f},
        {"phase", templates().phase, 0.0f},
        {"phase", templates().phase, 45.5f},
    };

    for (const auto& [shape, parameterTemplate, value] : cases)
    {
        const ExactParameterMapping mapping (parameterOf (parameterTemplate));
        EXPECT_EQ (mapping.fromNormalised (mapping.toNormalised (value)), value) << shape << " " << value;
    }

    const ExactParameterMapping gain (parameterOf (templates().gain));
    EXPECT_FALSE (std::signbit (gain.fromNormalised (gain.toNormalised (0.0f)))) << "0 dB, not -0 dB";
}

// No grid: every position gives a value at that position or, where the values are too coarse for
// it (a float near 0.025 Hz cannot follow every position), a value at the nearest position above
// it; and that value maps back to itself.
TEST (ExactParameterMapping, IsContinuous)
{
    std::mt19937 random (20231213u); // NOLINT(cert-msc32-c, cert-msc51-cpp): fixed seed, the same positions on every run
    std::uniform_real_distribution<float> positions (0.0f, 1.0f);

    for (const auto* parameterTemplate : {&templates().gain, &templates().crossoverFrequency, &templates().freeRate, &templates().percent})
    {
        const ExactParameterMapping mapping (parameterOf (*parameterTemplate));
        for (int i = 0; i < 2000; ++i)
        {
            const auto position = positions (random);
            const auto value = mapping.fromNormalised (position);
            ASSERT_GE (value, parameterTemplate->min);
            ASSERT_LE (value, parameterTemplate->max);
            // A value read from a position comes back from its own position.
            ASSERT_EQ (mapping.fromNormalised (mapping.toNormalised (value)), value) << position;
            if (const auto reached = mapping.toNormalised (value); reached != position)
            {
                // The nearest position above that a value has: the values just below the
                // interval that reaches it lie below the requested position.
                ASSERT_GT (reached, position);
                auto lowest = value;
                while (mapping.toNormalised (std::nextafter (lowest, parameterTemplate->min)) == reached)
                    lowest = std::nextafter (lowest, parameterTemplate->min);
                ASSERT_LT (mapping.toNormalised (std::nextafter (lowest, parameterTemplate->min)), position) << position;
            }
        }
    }

    const ExactParameterMapping crossover (parameterOf (templates().crossoverFrequency));
    EXPECT_LT (crossover.fromNormalised (0.5f), crossover.fromNormalised (0.500001f)) << "no grid of 0.001";
}

// Hosts run plug-ins with denormals flushed to zero and read as zero (Ardour sets both on the
// thread that builds the plug-in): the search must still end, with the same values.
TEST (ExactParameterMapping, EndsWithDenormalsReadAsZero)
{
    const auto savedControl = _mm_getcsr();
    constexpr unsigned flushToZero = 0x8000;
    constexpr unsigned denormalsAreZero = 0x0040;
    _mm_setcsr (savedControl | flushToZero | denormalsAreZero);

    for (const auto* parameterTemplate : {&templates().gain, &templates().crossoverFrequency, &templates().freeRate, &templates().percent, &templates().phase})
    {
        const ExactParameterMapping mapping (parameterOf (*parameterTemplate));
        for (const auto position : {0.0f, 0.25f, 0.5f, 1.0f})
            EXPECT_TRUE (std::isfinite (mapping.fromNormalised (position)));
        EXPECT_EQ (mapping.fromNormalised (mapping.toNormalised (parameterTemplate->min)), parameterTemplate->min);
    }

    _mm_setcsr (savedControl);
}
