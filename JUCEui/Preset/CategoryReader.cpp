/*
 * Reads the categories of a list of preset files on a std::async task and posts each result to the
 * message thread. The atomic running is shared by both threads: start sets it, stop clears it and
 * waits on the future, and the worker checks it before each file and clears it when it is done.
 */
#include "JUCEui/Preset/CategoryReader.h"

#include "JUCEui/Preset/PresetParser.h"
#include "JUCEui/Preset/XmlInput.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

CategoryReader::~CategoryReader()
{
    stop();
}

void CategoryReader::start (std::vector<juce::File> files, ResultHandler handler)
{
    // Waiting for the previous task first means two readers never run at once, and task is
    // replaced only after its future has finished.
    stop();
    running = true;
    task = std::async (std::launch::async, [this, files = std::move (files), handler = std::move (handler)]
                       { readAll (files, handler); });
}

void CategoryReader::stop()
{
    running = false;

    if (task.valid())
        task.wait();
}

bool CategoryReader::isRunning() const
{
    return running;
}

void CategoryReader::readAll (const std::vector<juce::File>& files, const ResultHandler& handler)
{
    for (const auto& file : files)
    {
        // stop takes effect here, between files, so the file being read is always finished first.
        if (! running)
            return;

        const auto modified = file.getLastModificationTime();
        juce::XmlDocument document (XmlInput::fromFile (file));
        auto categories = PresetParser::categoriesFromPreset (&document);

        // The lambda holds only copies, so it can still run after stop or after the reader is
        // destroyed.
        juce::MessageManager::callAsync ([handler, file, modified, categories = std::move (categories)]
                                         { handler (file, modified, categories); });

        // Spreads the reads out so that the reader never competes with the host for the disk.
        std::this_thread::sleep_for (std::chrono::milliseconds (4));
    }

    running = false;
}
