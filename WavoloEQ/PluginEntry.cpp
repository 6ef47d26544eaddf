#include "JUCEui/Formats/Standalone/StandaloneLogo.h"
#include "JUCEui/Formats/Standalone/StandaloneOutputsProcessor.h"
#include "WavoloEQ/WavoloEQDesign.h"
#include "WavoloEQ/WavoloEQProcessor.h"

/** The plug-in wrappers' factory: one processor per plug-in instance. The Standalone application
    gets it wrapped so that its audio device offers all three output buses. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto processor = std::make_unique<WavoloEQProcessor>();
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
        return new StandaloneOutputsProcessor (std::move (processor));

    return processor.release();
}

const char* getStandaloneLogoSvg()
{
    return WavoloEQDesign::productLogoSvg;
}
