#pragma once

#include "JUCEui/Editors/Editor.h"

#include <array>

class WavoloEQProcessor;

/** The product's window: the base editor with the product's control adjustments, and the
    crossover bar dimming the band of each muted band. */
class WavoloEQEditor : public Editor
{
public:
    WavoloEQEditor (WavoloEQProcessor& processor, std::unique_ptr<PluginDesign> design, std::unique_ptr<ContainerBuilder> builder);

private:
    void parameterValueApplied (int index, float value) override;
    void showMutedBands();

    std::array<bool, 3> mutedBands{false, false, false};
};
