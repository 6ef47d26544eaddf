#include "tools/WavoloRender/InterruptSignals.h"
#include "tools/WavoloRender/RenderTool.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto status = RenderTool::run (arguments, std::cout, std::cerr);
    InterruptSignals::dieOfReceivedSignal();
    return status;
}
