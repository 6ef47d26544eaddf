#pragma once

#include "AudioStuff/Common/Parameters/ParameterBase.h"
#include "JUCEui/UI/Controls/UIContainer.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <string>
#include <vector>

/** Turns one entry of the editor's design into its control: the type number chooses the control,
    the entry's label, linked parameters, item labels and colours become its arguments. */
class ContainerBuilder
{
public:
    /** The control types this product's design uses. */
    enum Type
    {
        slider = 0,
        doubleSlider = 1,
        knob = 2,
        onOff = 4,
        radio = 13,
        peakMeter = 14,
        dropdownList = 16
    };

    virtual ~ContainerBuilder() = default;

    /** The control of `type` for `parameter`, or null for a type this product has no control for
        (or a double slider without its second parameter). */
    virtual std::unique_ptr<UIContainer> build (ParameterBase* parameter, std::string label, int type, std::vector<ParameterBase*> linkedParameters,
                                                std::vector<std::string> itemLabels, std::vector<juce::Colour> colours);
};
