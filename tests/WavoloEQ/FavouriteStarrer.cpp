// A second program for the test of instances in separate processes: a real processor, with its
// preset manager and the settings file below WAVOLO_DATA_ROOT, stars every other factory preset
// (the even ones for "0", the odd ones for "1"). It creates the file READY once it has started and
// waits for the file GO, so that two of them star at the same moment. On a busy machine one may
// hold the lock longer than the other waits: that star is refused with a message and starred again.
//
//     FavouriteStarrer 0|1 READY GO

#include "JUCEui/Preset/Preset.h"
#include "WavoloEQ/WavoloEQProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 4)
        return 2;

    const auto parity = juce::String (argv[1]).getIntValue();
    const juce::File ready{juce::CharPointer_UTF8 (argv[2])};
    const juce::File go{juce::CharPointer_UTF8 (argv[3])};
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    WavoloEQProcessor processor;
    auto* manager = processor.getPresetManager();

    ready.create();

    for (auto waited = 0; ! go.exists(); ++waited)
    {
        if (waited > 30000)
            return 3;

        juce::Thread::sleep (1);
    }

    constexpr int maximumAttempts = 20;
    int index = 0;
    int failures = 0;

    for (const auto& preset : manager->getPresets())
    {
        if (preset->type != Preset::factoryArchive || index++ % 2 != parity)
            continue;

        preset->setIsFavorite (true);

        // A star that finds the other program holding the lock is refused and said so; the user
        // tries again, as the message asks. Any other refusal is a failure.
        juce::String problem;
        for (int attempt = 0; attempt < maximumAttempts; ++attempt)
        {
            problem = manager->storeFavourite (preset.get());
            if (! problem.contains ("locked by another program"))
                break;
        }

        if (problem.isNotEmpty())
        {
            std::fputs ((problem + "\n").toRawUTF8(), stderr);
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}
