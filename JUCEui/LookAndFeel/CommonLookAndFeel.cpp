#include "JUCEui/LookAndFeel/CommonLookAndFeel.h"

#include "AudioStuff/Common/Parameters/Parameter.h"

#include <stdexcept>

juce::String CommonLookAndFeel::updateValueText (float value) const
{
    if (parameter == nullptr)
        return {};

    try
    {
        return juce::String (parameter->stringFromValue (value));
    }
    catch (const std::out_of_range&)
    {
        // A value outside the parameter's name or value table has no text; drawing must go on.
        return {};
    }
}
