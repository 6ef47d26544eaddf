#include "WavoloEQ/WavoloEQEditor.h"

#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQControlStyle.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <cmath>

namespace
{
constexpr int muteOfBand[] = {EQ3Parameter::MuteLow, EQ3Parameter::MuteMid, EQ3Parameter::MuteHigh};
}

WavoloEQEditor::WavoloEQEditor (WavoloEQProcessor& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder)
    : Editor (processor, std::move (design), std::move (builder))
{
    for (int index = 0; index < static_cast<int> (EQ3Parameter::count); ++index)
        if (auto* control = getControl (index))
            WavoloEQControlStyle::apply (index, *control);

    for (std::size_t band = 0; band < mutedBands.size(); ++band)
        mutedBands[band] = std::round (pluginProcessor.getParameterValue (muteOfBand[band])) != 0.0f;
    showMutedBands();
}

void WavoloEQEditor::parameterValueApplied (int index, float value)
{
    for (std::size_t band = 0; band < mutedBands.size(); ++band)
        if (index == muteOfBand[band])
        {
            mutedBands[band] = std::round (value) != 0.0f;
            showMutedBands();
        }
}

void WavoloEQEditor::showMutedBands()
{
    if (auto* crossover = dynamic_cast<DoubleSliderContainer*> (getControl (EQ3Parameter::LowFrequency)))
        crossover->setIsGrey (std::vector<bool> (mutedBands.begin(), mutedBands.end()));
}
