#include "WavoloEQ/WavoloEQEditor.h"

#include "JUCEui/UI/Controls/Slider/DoubleSliderContainer.h"
#include "WavoloEQ/EQ3DSPKernel.h"
#include "WavoloEQ/EQ3Parameter.h"
#include "WavoloEQ/WavoloEQControlStyle.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <cmath>
#include <optional>

namespace
{
constexpr int muteOfBand[] = {EQ3Parameter::MuteLow, EQ3Parameter::MuteMid, EQ3Parameter::MuteHigh};
}

WavoloEQEditor::WavoloEQEditor (WavoloEQProcessorBase& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder)
    : Editor (processor, std::move (design), std::move (builder))
    , kernel (&processor.getEqualiserKernel())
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

void WavoloEQEditor::timerCallback()
{
    Editor::timerCallback();
    auto* crossover = getCrossover();
    if (crossover == nullptr)
        return;
    const auto modulated = [this] (int which)
    {
        const auto hz = kernel->getModulatedCrossoverHz (which);
        return std::isnan (hz) ? std::nullopt : std::optional<float> (hz);
    };
    crossover->getView().setModulatedFrequencies (modulated (0), modulated (1));
}

void WavoloEQEditor::showMutedBands()
{
    if (auto* crossover = getCrossover())
        crossover->setIsGrey (std::vector<bool> (mutedBands.begin(), mutedBands.end()));
}

DoubleSliderContainer* WavoloEQEditor::getCrossover() const
{
    return dynamic_cast<DoubleSliderContainer*> (getControl (EQ3Parameter::LowFrequency));
}
