/*
 * Creates the ramper only when asked; a plain value leaves it null.
 */
#include "AudioStuff/Common/Parameters/ParameterValue.h"

ParameterValue::ParameterValue (bool hasRamper, bool isIntegerValue)
    : ramper (hasRamper ? std::make_unique<ParameterRamper>() : nullptr)
    , isInteger (isIntegerValue)
{
}
