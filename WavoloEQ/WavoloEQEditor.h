#pragma once

#include "JUCEui/Editors/Editor.h"

#include <array>

class DoubleSliderContainer;
class WavoloEQProcessorBase;

/** The product's window: the base editor with the product's control adjustments, and the
    crossover bar dimming the band of each muted band. The OUTPUT BUS buttons of buses that are not heard (the
    host switched them off, or the Standalone's device has too few outputs) are marked, with the
    reason in their tooltips. */
class WavoloEQEditor : public Editor
{
public:
    WavoloEQEditor (WavoloEQProcessorBase& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder);

    /** The base editor's tick, then the buses that are heard. */
    void timerCallback() override;

private:
    void parameterValueApplied (int index, float value) override;
    void showMutedBands();
    void markUnheardBuses();
    [[nodiscard]] DoubleSliderContainer* getCrossover() const;

    std::array<bool, 3> mutedBands{false, false, false};
    // Per output bus, why it is not heard (empty: it is), as last shown.
    std::array<juce::String, 3> unheardBuses;
};
