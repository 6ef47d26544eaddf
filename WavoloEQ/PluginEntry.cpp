#include "WavoloEQ/WavoloEQProcessor.h"

/** The plug-in wrappers' factory: one processor per plug-in instance. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WavoloEQProcessor();
}
