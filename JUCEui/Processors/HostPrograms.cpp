#include "JUCEui/Processors/HostPrograms.h"

#include "JUCEui/Preset/PresetNameMatch.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
constexpr int indexBits = 16;
constexpr std::uint64_t indexMask = (std::uint64_t{1} << indexBits) - 1;
} // namespace

HostPrograms::HostPrograms (PresetManager& presetManager)
    : presets (presetManager)
{
    for (const auto& preset : presets.getPresets())
    {
        if (preset->isUser())
            continue;

        programPresets.push_back (preset.get());
        names.push_back (preset->name);
    }

    // The request word keeps the index in its low bits.
    jassert (programPresets.size() <= indexMask);
    followLoadedPreset();
    worker = std::thread ([this]
                          { runWorker(); });
}

HostPrograms::~HostPrograms()
{
    stop();
}

juce::String HostPrograms::getName (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? names[static_cast<size_t> (index)] : juce::String();
}

void HostPrograms::select (int index)
{
    if (! juce::isPositiveAndBelow (index, size()))
        return;

    if (! isAudioThread())
    {
        loadNow (index);
        return;
    }

    // Lock-free hand-over: a later request replaces one the worker has not taken yet.
    const auto place = presets.getLoadSequence().reserve();
    request.store ((place << indexBits) | static_cast<std::uint64_t> (index));
    wakeWorker.release();
}

void HostPrograms::loadNow (int index)
{
    if (! juce::isPositiveAndBelow (index, size()))
        return;

    const auto change = presets.getLoadSequence().holdAsLatest();
    load (index);
}

bool HostPrograms::isAudioThread() const noexcept
{
    if (std::this_thread::get_id() != audioThread.load (std::memory_order_relaxed))
        return false;

    // A message thread that processes blocks itself (an offline host, a test) loads at once.
    // JUCE's own test locks a mutex; the id it guards is set when the message thread starts.
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages == nullptr || messages->getCurrentMessageThread() != juce::Thread::getCurrentThreadId();
}

void HostPrograms::load (int index)
{
    presets.setPreset (programPresets[static_cast<size_t> (index)]);
    current = index;
}

void HostPrograms::followLoadedPreset()
{
    // A program loaded on a host thread meanwhile is the loaded preset already, or will set its own.
    const auto hold = presets.getLoadSequence().hold();
    const auto found = std::find (programPresets.begin(), programPresets.end(), presets.getLoadedPreset());

    if (found != programPresets.end())
        current = static_cast<int> (found - programPresets.begin());
}

void HostPrograms::followRestoredPreset (const juce::String& presetName)
{
    // States name the preset as the preset manager does; older ones wrote "Default" for it, and
    // factory names capitalised under the host's locale.
    const juce::StringArray programNames (names.data(), static_cast<int> (names.size()));
    auto found = PresetNameMatch::pick (presetName, programNames);

    if (found < 0)
        found = PresetNameMatch::pick (PresetNameMatch::withFactoryCapitals (presetName), programNames);

    if (found >= 0)
        current = found;
}

void HostPrograms::runWorker()
{
    for (;;)
    {
        wakeWorker.acquire();

        if (stopping)
            return;

        const auto taken = request.exchange (0);

        if (taken == 0)
            continue;

        const auto hold = presets.getLoadSequence().hold();

        if (presets.getLoadSequence().isLatest (taken >> indexBits))
            load (static_cast<int> (taken & indexMask));
    }
}

void HostPrograms::stop()
{
    stopping = true;
    wakeWorker.release();

    if (worker.joinable())
        worker.join();
}
