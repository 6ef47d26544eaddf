/*
 * Creates a UI-only entry by giving ParameterBase a two-float feedback slot.
 */
#include "AudioStuff/Common/Parameters/ParameterUI.h"

#include <utility>

ParameterUI::ParameterUI (int32_t indexToUse, std::string nameToUse)
    : ParameterBase (indexToUse, std::move (nameToUse), 2)
{
}
