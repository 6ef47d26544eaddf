#include "tools/WavoloRender/InterruptSignals.h"
#include "tools/WavoloRender/RenderTool.h"

#include <juce_events/juce_events.h>

#include <clocale>
#include <iostream>

int main (int argc, char** argv)
{
    // The user's locale, as a host takes it: nothing the tool writes or reads depends on it.
    std::setlocale (LC_ALL, ""); // locale-ok: the tool runs under the user's locale, as the plug-in in a GTK host; no other thread runs yet NOLINT(concurrency-mt-unsafe)
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto status = RenderTool::run (arguments, std::cout, std::cerr);
    InterruptSignals::dieOfReceivedSignal();
    return status;
}
