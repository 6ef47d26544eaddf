#pragma once

#include "JUCEui/Processors/EffectProcessor.h"
#include "JUCEui/Processors/ProcessorInstance.h"
#include "WavoloEQ/EQ3DSPKernel.h"

/** The product's processor class: the equaliser kernel, the factory and user presets with the
    default preset loaded at start, one input bus "Main Input" and three output buses "Output 1" to
    "Output 3", all stereo by default. Created as a WavoloEQProcessor. */
class WavoloEQProcessorBase : public EffectProcessor
{
public:
    /** Builds the kernel, the preset manager and the buses; `settings` says whether the settings
        file may be written (a plug-in may, wavolo-render never does). Message thread. */
    explicit WavoloEQProcessorBase (InstanceKey key, AppProperties::Access settings = AppProperties::Access::readWrite);

    /** The product's editor, laid out by its design (WavoloEQDesign). */
    juce::AudioProcessorEditor* createEditor() override;

    /** The equaliser kernel. */
    EQ3DSPKernel& getEqualiserKernel() const noexcept { return *static_cast<EQ3DSPKernel*> (getKernel()); }

    /** The product identifier passed to the editor's design. */
    static constexpr const char* productIdentifier = "klmrwavoloeq";

    /** Extension of the product's preset files. */
    static constexpr const char* presetExtension = "eq3prs";

    /** Output buses: "Output 1" (the main bus) to "Output 3", one for each band to be routed to. */
    static constexpr int outputBusCount = 3;

private:
    static BusesProperties createBuses();
};

/** The product's processor. The plug-in wrapper creates one per plug-in instance. */
using WavoloEQProcessor = ProcessorInstance<WavoloEQProcessorBase>;
