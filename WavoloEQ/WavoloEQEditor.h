#pragma once

#include "JUCEui/Editors/Editor.h"

#include <array>

class DoubleSliderContainer;
class EQ3DSPKernel;
class WavoloEQProcessorBase;

/** The product's window: the base editor with the product's control adjustments, and the
    crossover bar dimming the band of each muted band and showing, on every tick, where the LFOs
    have taken the crossovers they move. */
class WavoloEQEditor : public Editor
{
public:
    WavoloEQEditor (WavoloEQProcessorBase& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder);

    /** The base editor's tick, then the modulated crossovers. */
    void timerCallback() override;

private:
    void parameterValueApplied (int index, float value) override;
    void showMutedBands();
    [[nodiscard]] DoubleSliderContainer* getCrossover() const;

    EQ3DSPKernel* kernel; // the processor's, which outlives the editor
    std::array<bool, 3> mutedBands{false, false, false};
};
