/*
 * Maps a design entry's type number to a concrete control and passes it the parameter in the form
 * that control takes. Most controls get the parameter cast to Parameter, which is null for a
 * parameter of another kind; the peak meter takes it as ParameterUI, and the dropdown takes it
 * uncast. Unlisted type numbers return null, which the editor treats as no control.
 */
#include "JUCEui/Editors/ContainerBuilder.h"

#include "JUCEui/UI/Controls/DropdownList/DropdownListContainer.h"
#include "JUCEui/UI/Controls/Knob/KnobContainer.h"
#include "JUCEui/UI/Controls/Meters/PeakMeterContainer.h"
#include "JUCEui/UI/Controls/OnOff/OnOffContainer.h"
#include "JUCEui/UI/Controls/Radio/RadioContainer.h"
#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "JUCEui/UI/Controls/Slider/SliderContainer.h"

std::unique_ptr<UIContainer> ContainerBuilder::build (ParameterBase* parameter, std::string label, int type, std::vector<ParameterBase*> linkedParameters,
                                                      std::vector<std::string> itemLabels, std::vector<juce::Colour> colours)
{
    auto* dspParameter = dynamic_cast<Parameter*> (parameter);
    switch (type)
    {
        case slider:
            return std::make_unique<SliderContainer> (dspParameter, std::move (label), false, std::move (itemLabels));
        case doubleSlider:
        {
            // The double slider's upper parameter is the first linked parameter; without it, or
            // when either one is not a Parameter, no control is built.
            auto* high = linkedParameters.empty() ? nullptr : dynamic_cast<Parameter*> (linkedParameters[0]);
            jassert (dspParameter != nullptr && high != nullptr);
            if (dspParameter == nullptr || high == nullptr)
                return nullptr;
            return std::make_unique<DoubleSliderContainer> (dspParameter, high, std::move (label), std::move (colours));
        }
        case knob:
            if (linkedParameters.empty())
                return std::make_unique<KnobContainer> (dspParameter, std::move (label), false, std::move (itemLabels));
            // A knob with a linked parameter gets the first one, cast to ParameterUI, as a second
            // argument.
            return std::make_unique<KnobContainer> (dspParameter, dynamic_cast<ParameterUI*> (linkedParameters[0]), std::move (label), false, std::move (itemLabels));
        case onOff:
            return std::make_unique<OnOffContainer> (dspParameter, std::move (label), itemLabels);
        case radio:
            return std::make_unique<RadioContainer> (dspParameter, std::move (label), std::move (itemLabels));
        case peakMeter:
            return std::make_unique<PeakMeterContainer> (dynamic_cast<ParameterUI*> (parameter), std::move (label));
        case dropdownList:
            return std::make_unique<DropdownListContainer> (parameter, std::move (label), itemLabels, std::move (colours));
        default:
            return nullptr;
    }
}
