/*
 * Sets up an entry's index, moved-in name and feedback size; the label starts empty.
 */
#include "AudioStuff/Common/Parameters/ParameterBase.h"

#include <utility>

ParameterBase::ParameterBase (int32_t indexToUse, std::string nameToUse, int32_t feedbackSizeToUse)
    : index (indexToUse)
    , name (std::move (nameToUse))
    , feedbackSize (feedbackSizeToUse)
{
}
