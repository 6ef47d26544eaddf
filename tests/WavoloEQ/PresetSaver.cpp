// A second program for the test of instances in separate processes: a real processor, with its
// preset manager and the user folder below WAVOLO_DATA_ROOT, saves the current sound, with the low
// gain set to GAIN dB, as the user preset NAME, as SAVE AS does before any question. It creates
// the file READY once it has started and waits for the file GO, so that two of them save at the
// same moment. Exit status 0: saved; 10: the save asks whether to replace; 1: it failed.
//
//     PresetSaver NAME GAIN READY GO

#include "WavoloEQ/WavoloEQProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 5)
        return 2;

    const auto name = juce::String::fromUTF8 (argv[1]);
    const auto gain = juce::String (argv[2]).getFloatValue();
    const juce::File ready{juce::CharPointer_UTF8 (argv[3])};
    const juce::File go{juce::CharPointer_UTF8 (argv[4])};
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    WavoloEQProcessor processor;

    auto* parameter = processor.getValueTreeState().getParameter ("EQGainLow");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (gain));

    ready.create();

    for (auto waited = 0; ! go.exists(); ++waited)
    {
        if (waited > 30000)
            return 3;

        juce::Thread::sleep (1);
    }

    const auto result = processor.getPresetManager()->savePresetAs (name, {});

    if (result.mustAskToReplace)
        return 10;

    if (! result)
    {
        std::fputs ((result.error + "\n").toRawUTF8(), stderr);
        return 1;
    }

    return 0;
}
